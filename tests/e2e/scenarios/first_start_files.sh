# A first start and close writes the settings and an empty recent list beside the program.
scenario() {
  start_program
  wait_main_window "$(title_for "New document")"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  expect_prefix "$APP/params.set" $'#version 1\n9.8\n#defaultFont 1\n\n#size 2\n'
  grep -qx '#options 11' "$APP/params.set" || fail "params.set lacks its options"
  # The file ends with the theme, without a line break after it.
  [ "$(tail -c 10 "$APP/params.set")" = $'#theme 1\n0' ] || fail "params.set does not end with the light theme"
  [ -f "$APP/recent.set" ] || fail "recent.set is missing"
  [ ! -s "$APP/recent.set" ] || fail "recent.set is not empty"
  [ ! -e "$APP/error logs" ] || fail "an error log was written"
}
