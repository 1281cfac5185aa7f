# Another program changes an open file: an untouched document follows it quietly, and a save of a
# document with unsaved changes asks before overwriting the other program's version.
scenario() {
  printf 'first' >"$DOCS/shared.txt"
  start_program "$DOCS/shared.txt"
  wait_main_window "$(title_for "shared.txt")"
  printf 'from elsewhere' >"$DOCS/shared.txt"
  # Reloaded without a question: what is typed next goes after the other program's text.
  sleep 1
  [ -z "$(find_window "File changed on disk")" ] || fail "a question came for an untouched document"
  click_editor
  key ctrl+End
  type_text " and here"
  screenshot reloaded
  key ctrl+s
  wait_for "the typed text after the new text" file_is "$DOCS/shared.txt" "from elsewhere and here"
  # Now with unsaved changes: the other program's version is not overwritten without asking.
  type_text " again"
  printf 'changed once more' >"$DOCS/shared.txt"
  key ctrl+s
  local box
  box="$(wait_window "File changed on disk")"
  screenshot question
  focus "$box"
  key Escape
  wait_no_window "File changed on disk"
  expect_file "$DOCS/shared.txt" "changed once more"
  focus "$MAIN"
  key ctrl+s
  box="$(wait_window "File changed on disk")"
  focus "$box"
  key alt+o
  wait_no_window "File changed on disk"
  wait_for "the document written over the other version" file_is "$DOCS/shared.txt" "from elsewhere and here again"
  focus "$MAIN"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
