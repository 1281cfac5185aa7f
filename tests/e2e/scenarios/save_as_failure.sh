# "Save as..." to a folder that does not exist fails without taking the document along: the title
# stays, Ctrl+S then writes the file the document came from, and nothing else is created.
scenario() {
  printf 'kept' >"$DOCS/note.txt"
  start_program "$DOCS/note.txt"
  wait_main_window "$(title_for "note.txt")"
  click_editor
  key ctrl+End
  type_text " and more"
  key ctrl+shift+s
  local dialog box
  dialog="$(wait_window "Save a file")"
  focus "$dialog"
  type_text "$DOCS/missing/folder/other.txt"
  key Return
  box="$(wait_window "Saving error")"
  screenshot error
  focus "$box"
  key Return
  wait_no_window "Saving error"
  wait_no_window "Save a file"
  focus "$MAIN"
  expect_title "$(title_for "note.txt")"
  key ctrl+s
  wait_for "the text in note.txt" file_is "$DOCS/note.txt" "kept and more"
  [ ! -e "$DOCS/missing" ] || fail "the failed save created something"
  [ "$(ls "$DOCS")" = "note.txt" ] || fail "unexpected files: $(ls "$DOCS")"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
