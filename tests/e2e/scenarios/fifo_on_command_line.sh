# A FIFO named on the command line, with no program writing to it: the editor does not wait for
# one. The "Openning error" box tells about the FIFO, the next file opens and takes typing, and
# both names, given relative to the start folder, are kept absolute in recent.set.
scenario() {
  mkfifo "$DOCS/pipe"
  printf 'next\n' >"$DOCS/next.txt"
  start_program pipe next.txt
  local box
  box="$(wait_window "Openning error")"
  screenshot error
  focus "$box"
  key Return
  wait_no_window "Openning error"
  wait_main_window "$(title_for "next.txt")"
  click_editor
  key ctrl+End
  type_text "typed"
  key ctrl+s
  wait_for "the typed text in next.txt" file_is "$DOCS/next.txt" $'next\ntyped'
  screenshot
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  [ -p "$DOCS/pipe" ] || fail "the FIFO is gone"
  recent_paths_are "$DOCS/next.txt" "$DOCS/pipe" || fail "recent.set: $(tr '\n' '|' <"$APP/recent.set")"
}
