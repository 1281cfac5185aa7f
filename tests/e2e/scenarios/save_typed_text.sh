# Text typed into a document opened from a .txt file reaches the file with Ctrl+S.
scenario() {
  : >"$DOCS/note.txt"
  start_program "$DOCS/note.txt"
  wait_main_window "$(title_for "note.txt")"
  click_editor
  type_text "Hello from the keyboard"
  screenshot typed
  key ctrl+s
  wait_for "the typed text in note.txt" file_is "$DOCS/note.txt" "Hello from the keyboard"
  expect_title "$(title_for "note.txt")"
  screenshot
  # Saved: quitting asks nothing.
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  expect_file "$DOCS/note.txt" "Hello from the keyboard"
}
