# Declining the restore deletes the kept documents only after a second "Yes"; answering that second
# question "No" keeps them for the next start. A second program started while the first one runs
# never sees the first one's data.
entries() { find "$APP/recovery" -name '*.entry' 2>/dev/null | wc -l; }
entries_are() { [ "$(entries)" -eq "$1" ]; }
has_window() { [ -n "$(program_windows)" ]; }

# answer <window> <key>: answers a question by keyboard and waits for it to go.
answer() {
  local id
  id="$(wait_window "$1")"
  focus "$id"
  key "$2"
  wait_no_window "$1"
}

scenario() {
  start_program
  wait_main_window "$(title_for "New document")"
  click_editor
  type_text "draft"
  wait_for "a recovery entry" entries_are 1

  # Another program running at the same time asks nothing and takes nothing.
  local first="$PROGRAM_PID"
  start_program
  wait_for "the second window" has_window
  sleep 1
  [ -z "$(find_window "Restore unsaved documents")" ] || fail "the second program offered live data"
  kill -TERM "$PROGRAM_PID"
  wait_gone "$PROGRAM_PID" 10 || fail "the second program did not end"
  PROGRAM_PID="$first"
  entries_are 1 || fail "the second program touched the first one's data"

  kill_program
  start_program
  answer "Restore unsaved documents" n
  answer "Delete unsaved documents" n
  wait_main_window "$(title_for "New document")"
  entries_are 1 || fail "kept data was deleted"
  kill_program

  start_program
  answer "Restore unsaved documents" n
  answer "Delete unsaved documents" y
  wait_main_window "$(title_for "New document")"
  wait_for "the deleted recovery data" entries_are 0
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  [ ! -e "$APP/recovery" ] || fail "recovery folder left after a clean exit"
}
