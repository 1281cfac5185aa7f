# The help window (F1) and the about window open over the main window with their pictures, and close.
scenario() {
  start_program
  wait_main_window "$(title_for "New document")"
  key F1
  local help
  help="$(wait_window "Norvek Editor help")"
  screenshot help
  focus "$help"
  # "Okay, thanks!" is the default button.
  key Return
  wait_no_window "Norvek Editor help"
  focus "$MAIN"
  # "&?" then its second entry, "About Norvek Editor".
  key alt+question
  wait_menus 1
  key Down Return
  local about
  about="$(wait_window "About Norvek Editor")"
  screenshot about
  focus "$about"
  key Escape
  wait_no_window "About Norvek Editor"
  focus "$MAIN"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
