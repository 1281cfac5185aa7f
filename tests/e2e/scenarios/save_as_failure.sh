# "Save as..." to a folder that does not exist fails without taking the document along: the title
# stays, Ctrl+S then writes the file the document came from, and nothing else is created.
scenario() {
  save_note_as "$DOCS/missing/folder/other.txt"
  close_saving_error_and_save_note
  [ ! -e "$DOCS/missing" ] || fail "the failed save created something"
  [ "$(ls "$DOCS")" = "note.txt" ] || fail "unexpected files: $(ls "$DOCS")"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
