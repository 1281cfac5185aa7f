# File names that look like the toolkit's own options ("-reverse", "-style"): after "--" they are
# files like any other, opened in tabs, and the window is laid out as usual.
scenario() {
  printf 'reverse\n' >"$DOCS/-reverse"
  printf 'style\n' >"$DOCS/-style"
  start_program -- -style -reverse
  wait_main_window "$(title_for "-reverse")"
  screenshot
  key ctrl+Page_Up
  wait_for "the title of the first file" main_title_is "$(title_for "-style")"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  expect_file "$DOCS/-reverse" $'reverse\n'
  expect_file "$DOCS/-style" $'style\n'
}
