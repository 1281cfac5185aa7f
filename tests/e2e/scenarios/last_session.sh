# "Reopen the documents of the last session at start" (Options): after a quit, a start without
# files opens the same three files again, in their order, the same tab current and its cursor where
# it was; a character typed then lands there. The session file is the user's alone.
scenario() {
  printf 'alpha\nbeta\n' >"$DOCS/one.txt"
  printf 'first line\nsecond line\nthird line\n' >"$DOCS/two.txt"
  printf 'last\n' >"$DOCS/three.txt"
  start_program one.txt two.txt three.txt
  wait_main_window "$(title_for three.txt)"

  # Options, then its second entry from the end.
  key alt+p
  wait_menus 1
  key Up Up Return
  wait_menus 0
  wait_for "extra.set with the session option" grep -qx "reopenLastSession=true" "$APP/extra.set"

  key ctrl+Page_Up
  wait_for "the second file's tab" main_title_is "$(title_for two.txt)"
  click_editor
  # Line 3, column 6: after "third".
  key ctrl+Home Down Down Right Right Right Right Right
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  [ "$(stat -c %a "$APP/session.set")" = 600 ] || fail "session.set is not private: $(stat -c %a "$APP/session.set")"

  start_program
  wait_main_window "$(title_for two.txt)"
  screenshot "reopened"
  key ctrl+Page_Up
  wait_for "the first file, before it" main_title_is "$(title_for one.txt)"
  key ctrl+Page_Down ctrl+Page_Down
  wait_for "the third file, after it" main_title_is "$(title_for three.txt)"
  key ctrl+Page_Up
  wait_for "back to the second file" main_title_is "$(title_for two.txt)"
  type_text "X"
  key ctrl+s
  wait_for "the character typed where the cursor was" file_is "$DOCS/two.txt" $'first line\nsecond line\nthirdX line\n'
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  expect_file "$DOCS/one.txt" $'alpha\nbeta\n'
  expect_file "$DOCS/three.txt" $'last\n'
}
