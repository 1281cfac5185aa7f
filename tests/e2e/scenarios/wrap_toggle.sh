# "Wrap long lines" (Display) turned off shows a line to its end with a horizontal scroll bar, and a
# line of half a million characters still takes typing at its end and saves; turned on again, the
# choice is back in extra.set.
scenario() {
  { printf 'start\n'; head -c 500000 < <(yes 'AbCdEfGhIjKlMnOpQrStUvWxYz0123456789' | tr -d '\n'); } >"$DOCS/line.txt"
  cp "$DOCS/line.txt" "$DOCS/expected.txt"
  printf 'xyz' >>"$DOCS/expected.txt"
  start_program line.txt
  wait_main_window "$(title_for line.txt)"

  # Display, then its second entry from the end: "Wrap long lines".
  key alt+a
  wait_menus 1
  key Up Up Return
  wait_menus 0
  wait_for "extra.set with wrapping off" grep -qx "wrapLongLines=false" "$APP/extra.set"
  screenshot "unwrapped"
  click_editor
  key ctrl+End
  type_text "xyz"
  key ctrl+s
  wait_for "the letters typed at the end of the long line to be saved" cmp -s "$DOCS/line.txt" "$DOCS/expected.txt"
  screenshot "typed"

  key alt+a
  wait_menus 1
  key Up Up Return
  wait_menus 0
  wait_for "extra.set with wrapping on" grep -qx "wrapLongLines=true" "$APP/extra.set"
  screenshot "wrapped"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
