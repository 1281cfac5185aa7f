# Two files on the command line: both open, and the last one opened is the current tab.
scenario() {
  printf 'first file\n' >"$DOCS/one.txt"
  printf '<p>second <b>file</b></p>' >"$DOCS/two.html"
  start_program "$DOCS/one.txt" "$DOCS/two.html"
  wait_main_window "$(title_for "two.html")"
  screenshot
  # Going to the previous tab shows the first file.
  key ctrl+Page_Up
  wait_for "the title of the first file" main_title_is "$(title_for "one.txt")"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  # Nothing was edited: the documents are left as they were.
  expect_file "$DOCS/one.txt" $'first file\n'
  expect_file "$DOCS/two.html" '<p>second <b>file</b></p>'
}
