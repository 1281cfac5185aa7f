# The help window (F1) and the about window open over the main window with their pictures, and
# close; in the light look, then in the dark one.
show_help_and_about() {
  local look="$1"
  start_program
  wait_main_window "$(title_for "New document")"
  key F1
  local help
  help="$(wait_window "Norvek Editor help")"
  screenshot "help-$look"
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
  screenshot "about-$look"
  focus "$about"
  key Escape
  wait_no_window "About Norvek Editor"
  focus "$MAIN"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}

scenario() {
  show_help_and_about light
  params_file $'#version 1\n9.8\n#theme 1\n1'
  show_help_and_about dark
}
