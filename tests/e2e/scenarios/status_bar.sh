# The status bar shows where the cursor stands and how the file stores its text (here Latin-1
# with CRLF line ends); "Show the status bar" at the end of the Display menu hides it and the
# choice lands in extra.set.
scenario() {
  cp "$NVK_E2E_FIXTURES/documents/latin1-crlf.txt" "$DOCS/old.txt"
  start_program old.txt
  wait_main_window "$(title_for old.txt)"
  key ctrl+End shift+Left shift+Left
  screenshot "shown"
  key alt+a
  wait_menus 1
  key Up Return
  wait_for "extra.set with the status bar hidden" grep -qx "showStatusBar=false" "$APP/extra.set"
  screenshot "hidden"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
