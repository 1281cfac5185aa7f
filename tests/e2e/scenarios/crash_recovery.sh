# A crash loses nothing: text typed into an opened file and into a never-saved document is kept in
# recovery/ beside the program; after SIGKILL the next start offers it, and the restored tabs are
# unsaved changes on the original file (untouched on disk) and a new document.
entries() { find "$APP/recovery" -name '*.entry' 2>/dev/null | wc -l; }
entries_are() { [ "$(entries)" -eq "$1" ]; }
recovery_gone() { [ ! -e "$APP/recovery" ]; }

scenario() {
  printf 'original\n' >"$DOCS/notes.txt"
  start_program "$DOCS/notes.txt"
  wait_main_window "$(title_for "notes.txt")"
  click_editor
  key ctrl+End
  type_text "edited"
  key ctrl+n
  wait_for "the new document" main_title_is "$(title_for "New document")"
  type_text "never saved"
  # Kept a few seconds after the last keystroke.
  wait_for "two recovery entries" entries_are 2
  kill_program
  expect_file "$DOCS/notes.txt" $'original\n'

  restore_unsaved_documents
  # The new document was the last tab: it is current, as a new tab would be.
  wait_main_window "$(title_for "New document")"
  screenshot restored
  expect_file "$DOCS/notes.txt" $'original\n'

  # Both are unsaved changes: closing asks first.
  key ctrl+w
  wait_window "Unsaved modifications" >/dev/null
  key Escape
  wait_no_window "Unsaved modifications"
  focus "$MAIN"
  key ctrl+Prior
  wait_for "the restored file's tab" main_title_is "$(title_for "notes.txt")"
  key ctrl+w
  wait_window "Unsaved modifications" >/dev/null
  key Escape
  wait_no_window "Unsaved modifications"
  focus "$MAIN"
  expect_file "$DOCS/notes.txt" $'original\n'

  # Saving writes the restored text to the original file.
  key ctrl+s
  wait_for "the restored text in notes.txt" file_is "$DOCS/notes.txt" $'original\nedited'
  key ctrl+Next
  wait_for "the new document's tab" main_title_is "$(title_for "New document")"
  key ctrl+s
  answer_save_dialog "$DOCS/kept.txt"
  wait_for "the restored new document in kept.txt" file_is "$DOCS/kept.txt" "never saved"
  wait_no_window "Save a file"
  focus "$MAIN"

  # A clean exit leaves no recovery data.
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  recovery_gone || fail "recovery data left after a clean exit: $(find "$APP/recovery")"
}
