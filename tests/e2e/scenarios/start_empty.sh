# Without arguments the program opens one empty document, in the light look.
scenario() {
  start_program
  wait_main_window "$(title_for "New document")"
  screenshot
  local brightness
  brightness="$(mean_brightness "$MAIN")"
  awk -v b="$brightness" 'BEGIN { exit !(b > 0.6) }' || fail "the light look is dark (brightness $brightness)"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
