# A settings file asking for the dark theme starts in the dark look and keeps it.
scenario() {
  params_file $'#version 1\n9.8\n#theme 1\n1'
  start_program
  wait_main_window "$(title_for "New document")"
  screenshot
  local brightness
  brightness="$(mean_brightness "$MAIN")"
  awk -v b="$brightness" 'BEGIN { exit !(b < 0.35) }' || fail "the dark look is light (brightness $brightness)"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  [ "$(tail -c 10 "$APP/params.set")" = $'#theme 1\n1' ] || fail "params.set lost the dark theme"
}
