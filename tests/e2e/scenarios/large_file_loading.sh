# A large file opened from the command line: the window shows at once and answers while the file
# loads (a menu opens), Escape cancels the load and closes its tab without writing anything; a file
# that finishes loading becomes editable.
scenario() {
  # Large enough to take seconds to load in any build.
  yes 'A line of the large file, long enough to look like prose in an editor.' | head -c 40000000 >"$DOCS/large.txt"
  yes 'Another line of a file that is loaded in the background.' | head -c 3000000 >"$DOCS/medium.txt"
  local large_sum
  large_sum="$(md5sum <"$DOCS/large.txt")"

  start_program "$DOCS/large.txt"
  wait_main_window "$(title_for "large.txt")"
  key alt+f
  wait_menus 1
  screenshot loading-menu
  key Escape
  wait_menus 0
  screenshot loading
  # Still loading, or Escape would do nothing: it cancels, and the tab goes.
  click_editor
  key Escape
  wait_for "the tab of the cancelled load to close" main_title_is "$TITLE_SUFFIX"
  [ "$(md5sum <"$DOCS/large.txt")" = "$large_sum" ] || fail "the cancelled file was written"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"

  start_program "$DOCS/medium.txt"
  wait_main_window "$(title_for "medium.txt")"
  click_editor
  # Typing while it loads changes nothing; once loaded, the first letter marks it unsaved.
  wait_for "the loaded document to take typing" type_and_check_unsaved
  screenshot loaded
  key ctrl+z
  wait_for "the undone typing" main_title_is "$(title_for "medium.txt")"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}

type_and_check_unsaved() {
  key ctrl+End
  type_text "x"
  sleep 0.3
  main_title_is "$(title_for "* medium.txt")"
}
