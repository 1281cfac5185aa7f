# Closing tabs with the mouse: a middle click closes the tab under the pointer, not the current
# one; "Close others" from a tab's own menu keeps only that tab; the last Ctrl+W leaves no document.
scenario() {
  printf 'one\n' >"$DOCS/one.txt"
  printf 'two\n' >"$DOCS/two.txt"
  printf 'three\n' >"$DOCS/three.txt"
  start_program "$DOCS/one.txt" "$DOCS/two.txt" "$DOCS/three.txt"
  wait_main_window "$(title_for "three.txt")"

  # The first tab sits at the left of the tab bar, under the toolbar.
  local bar_y=71
  xdotool mousemove --window "$MAIN" 20 "$bar_y" click 2
  expect_title "$(title_for "three.txt")"

  # The tab bar now starts with two.txt: its menu's "Close others" keeps it alone.
  xdotool mousemove --window "$MAIN" 20 "$bar_y" click 3
  wait_menus 1
  screenshot menu
  key Up Return
  wait_for "the kept tab to become current" main_title_is "$(title_for "two.txt")"

  key ctrl+w
  wait_for "the window without documents" main_title_is "$TITLE_SUFFIX"
  screenshot
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  expect_file "$DOCS/two.txt" $'two\n'
}
