# Cancelling the question about an unsaved document keeps the window open and writes nothing.
scenario() {
  start_program
  wait_main_window "$(title_for "New document")"
  click_editor
  type_text "still here"
  key ctrl+q
  local box
  box="$(wait_window "Unsaved document")"
  focus "$box"
  key Escape
  wait_no_window "Unsaved document"
  program_alive || fail "the program ended after Cancel"
  [ -n "$(program_windows | awk -F'\t' -v id="$MAIN" '$1 == id')" ] || fail "the main window went away"
  [ ! -e "$APP/params.set" ] || fail "params.set was written although the close was cancelled"
  screenshot
  # The question comes again at the next attempt; "No" then ends the program.
  focus "$MAIN"
  key ctrl+q
  box="$(wait_window "Unsaved document")"
  focus "$box"
  key alt+n
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
