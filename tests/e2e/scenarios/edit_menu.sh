# The Edit menu works the text of the current tab from the keyboard: undo of the typed words, then
# select all, cut and paste twice, and the saved file holds the result. The Format menu shows the
# formatting keys.
scenario() {
  printf 'hello' >"$DOCS/note.txt"
  start_program note.txt
  wait_main_window "$(title_for note.txt)"
  click_editor
  key ctrl+End
  type_text " world"

  # Counted from the menu's end, which Up reaches first whether or not an entry is highlighted.
  edit_entry() {
    key alt+e
    wait_menus 1
    local i
    for ((i = 0; i < $1; i++)); do key Up; done
    key Return
    wait_menus 0
  }
  edit_entry 10 # Undo
  edit_entry 4 # Select all
  edit_entry 8 # Cut
  edit_entry 6 # Paste
  edit_entry 6 # Paste
  key ctrl+s
  wait_for "the saved paste" file_is "$DOCS/note.txt" "hellohello"

  key alt+r
  wait_menus 1
  screenshot "format-menu"
  key Escape
  wait_menus 0
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
