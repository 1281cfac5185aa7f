# A settings section the program does not know goes to an error log; the rest is read as usual.
scenario() {
  params_file $'#version 1\n9.8\n#extraThing 2\na b\nc\n#theme 1\n1'
  start_program
  wait_main_window "$(title_for "New document")"
  local logs=("$APP/error logs"/*.log)
  [ -f "${logs[0]}" ] || fail "no error log in \"error logs\""
  [ "${#logs[@]}" -eq 1 ] || fail "${#logs[@]} error logs, expected one"
  expect_file "${logs[0]}" "params.set unknown param : #extraThing (2 lines)a bc"
  # The section after the unknown one still applies.
  local brightness
  brightness="$(mean_brightness "$MAIN")"
  awk -v b="$brightness" 'BEGIN { exit !(b < 0.35) }' || fail "the theme after the unknown section was not read"
  screenshot
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
