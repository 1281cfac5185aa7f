# A file whose second line holds a million and a half characters without a break opportunity (as
# base64 or a minified file): the window shows it (with a note above the text that edits in such a
# line take a moment), takes typing at the end of that line, and Ctrl+S writes the file's bytes
# unchanged with the typed letters after them.
scenario() {
  # (head ends yes early: out of a pipeline, which would count that as a failure)
  { printf 'start\n'; head -c 1500000 < <(yes 'AbCdEfGhIjKlMnOpQrStUvWxYz0123456789' | tr -d '\n'); } >"$DOCS/line.txt"
  cp "$DOCS/line.txt" "$DOCS/expected.txt"
  printf 'xyz' >>"$DOCS/expected.txt"

  start_program "$DOCS/line.txt"
  wait_main_window "$(title_for "line.txt")"
  screenshot opened
  click_editor
  key ctrl+End
  type_text "xyz"
  key ctrl+s
  wait_for "the letters typed at the end of the long line to be saved" cmp -s "$DOCS/line.txt" "$DOCS/expected.txt"
  screenshot saved
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
