# With a French locale the whole interface is French: the window title, the menus and their
# accelerators ("O&utils" answers Alt+U, which no English menu does), the help window, and the
# standard buttons of a question, which come from Qt's own French translation ("&Oui": Alt+O).
scenario() {
  PROGRAM_LANG=fr_FR.UTF-8
  start_program
  wait_main_window "$(title_for "Nouveau document")"

  key alt+u
  wait_menus 1
  # "Insérer une &liste" opens its submenu of list styles.
  key l
  wait_menus 2
  screenshot tools-menu
  key Escape Escape Escape
  wait_menus 0
  focus "$MAIN"
  key alt+f
  wait_menus 1
  screenshot file-menu
  key Escape Escape
  wait_menus 0

  focus "$MAIN"
  key F1
  local help
  help="$(wait_window "Aide de Norvek Editor")"
  screenshot help
  focus "$help"
  key Return
  wait_no_window "Aide de Norvek Editor"

  # "&?" keeps its title; its second entry is the about window.
  focus "$MAIN"
  key alt+question
  wait_menus 1
  key Down Return
  local about
  about="$(wait_window "À propos de Norvek Editor")"
  screenshot about
  focus "$about"
  key Escape
  wait_no_window "À propos de Norvek Editor"

  focus "$MAIN"
  key ctrl+f
  local search
  search="$(wait_window "Rechercher et remplacer")"
  screenshot search
  focus "$search"
  key Escape
  wait_no_window "Rechercher et remplacer"

  # Closing the typed-in tab asks first; "&Oui" saves, which opens the file dialog.
  focus "$MAIN"
  click_editor
  type_text "Bonjour"
  key ctrl+w
  local box
  box="$(wait_window "Modifications non enregistrées")"
  screenshot question
  focus "$box"
  key alt+o
  local dialog
  dialog="$(wait_window "Enregistrer un fichier")"
  screenshot save-dialog
  focus "$dialog"
  key Escape
  wait_no_window "Enregistrer un fichier"

  # The save was cancelled, so the tab stayed; quitting asks again and "&Non" quits.
  focus "$MAIN"
  key ctrl+q
  box="$(wait_window "Document non enregistré")"
  focus "$box"
  key alt+n
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
