# A large file opened from the command line: the window shows at once and answers while the file
# loads (a menu opens), Escape cancels the load and closes its tab without writing anything; a file
# that finishes loading becomes editable. Reloading it (F5) reads it in the background too:
# Escape cancels and leaves the unsaved edit in place; a file rewritten by another program is
# reloaded and takes typing once complete.
scenario() {
  # Large enough to take seconds to load in any build.
  # (head ends yes early: out of a pipeline, which would count that as a failure)
  head -c 40000000 < <(yes 'A line of the large file, long enough to look like prose in an editor.') >"$DOCS/large.txt"
  head -c 3000000 < <(yes 'Another line of a file that is loaded in the background.') >"$DOCS/medium.txt"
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
  MEDIUM_SUM="$(md5sum <"$DOCS/medium.txt")"
  MEDIUM_SIZE="$(stat -c %s "$DOCS/medium.txt")"
  click_editor
  # While it loads, saving writes nothing; once loaded, the letters typed and Ctrl+S write the file
  # with them at its start (keys pressed while the document is handed over reach it too). At the
  # start, not the end: a Ctrl+End pressed just before the handover moves in the empty placeholder,
  # and the letters after it would land at the start of the loaded text all the same.
  wait_for "the loaded document to take typing" type_and_save
  screenshot loaded

  # An unsaved edit, F5, "Yes" to dropping it, and Escape at once: the reload stops, the edit stays
  # and the next Ctrl+S writes it.
  key ctrl+Home
  type_text "z"
  key F5
  local box
  box="$(wait_window "Reloading medium.txt")"
  focus "$box"
  key alt+y Escape
  focus "$MAIN"
  wait_for "the edit kept through the cancelled reload to be saved" saved_with_prefix "z"

  # Another program rewrites the file; F5 (or the disk watch first) reads it again in the background.
  head -c 2000000 < <(yes 'Rewritten by another program while the editor had it open.') >"$DOCS/medium.txt"
  MEDIUM_SUM="$(md5sum <"$DOCS/medium.txt")"
  MEDIUM_SIZE="$(stat -c %s "$DOCS/medium.txt")"
  key F5
  wait_for "the reloaded document to take typing" type_and_save
  screenshot reloaded
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}

type_and_save() {
  key ctrl+Home
  type_text "x"
  key ctrl+s
  sleep 0.3
  local size
  size="$(stat -c %s "$DOCS/medium.txt")"
  [ "$(tail -c "$MEDIUM_SIZE" "$DOCS/medium.txt" | md5sum)" = "$MEDIUM_SUM" ] || fail "medium.txt was written wrong"
  [[ "$(head -c $((size - MEDIUM_SIZE)) "$DOCS/medium.txt")" =~ ^x+$ ]]
}

# saved_with_prefix <letter>: Ctrl+S wrote the document, whose first letter is that one.
saved_with_prefix() {
  key ctrl+s
  sleep 0.3
  [ "$(head -c 1 "$DOCS/medium.txt")" = "$1" ]
}
