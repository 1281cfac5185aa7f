# Files opened through the open dialog fill the recent list, newest first; Ctrl+0 reopens the newest.
open_with_dialog() {
  key ctrl+o
  local dialog
  dialog="$(wait_window "Open a file")"
  focus "$dialog"
  # The file name field has the focus: a full path there opens that file.
  type_text "$1"
  key Return
  wait_no_window "Open a file"
  # Without a window manager nobody hands the focus back to the main window: do it as one would.
  focus "$MAIN"
}

scenario() {
  printf 'a' >"$DOCS/a.txt"
  printf 'b' >"$DOCS/b.txt"
  start_program
  wait_main_window "$(title_for "New document")"
  open_with_dialog "$DOCS/a.txt"
  wait_for "a.txt in the title" main_title_is "$(title_for "a.txt")"
  open_with_dialog "$DOCS/b.txt"
  wait_for "b.txt in the title" main_title_is "$(title_for "b.txt")"
  # The list is written after every opening: b.txt first, a.txt second, each with its date.
  wait_for "recent.set with b.txt then a.txt" recent_paths_are "$DOCS/b.txt" "$DOCS/a.txt"
  # File, then "Open recent": the two entries under "Open all" and "Clear list".
  key alt+f
  wait_menus 1
  key r
  wait_menus 2
  screenshot menu
  key Escape Escape
  wait_menus 0
  focus "$MAIN"
  key ctrl+w
  wait_for "a.txt current after closing b.txt" main_title_is "$(title_for "a.txt")"
  key ctrl+0
  wait_for "b.txt reopened by Ctrl+0" main_title_is "$(title_for "b.txt")"
  screenshot
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  recent_paths_are "$DOCS/b.txt" "$DOCS/a.txt" || fail "recent.set after quitting: $(tr '\n' '|' <"$APP/recent.set")"
}
