# Zoom in a real window: Ctrl++ and Ctrl+= make the text larger (twice its size after six steps),
# Ctrl+Alt+0 brings it back; the file and the title's unsaved mark are untouched, and quitting asks nothing.
scenario() {
  local i
  for i in $(seq 1 12); do printf 'Line %d of a plain text, zoomed\n' "$i"; done >"$DOCS/zoom.txt"
  local original
  original="$(cat "$DOCS/zoom.txt"; printf x)"
  start_program zoom.txt
  wait_main_window "$(title_for zoom.txt)"
  local normal zoomed back
  normal="$(settled_ink "$MAIN")"

  key ctrl+plus ctrl+plus ctrl+plus ctrl+plus ctrl+equal ctrl+equal
  zoomed="$(settled_ink "$MAIN")"
  screenshot "zoomed"
  log "dark pixels: $normal at the normal size, $zoomed zoomed in"
  [ "$zoomed" -gt $((normal * 3 / 2)) ] || fail "the text did not grow"
  expect_title "$(title_for zoom.txt)"

  key ctrl+alt+0
  back="$(settled_ink "$MAIN")"
  # The same picture but for the blinking text cursor, a line of some 15 pixels.
  [ "$back" -ge $((normal - 40)) ] && [ "$back" -le $((normal + 40)) ] \
    || fail "the normal size shows $back dark pixels, not $normal"

  key ctrl+minus
  screenshot "zoomed-out"
  expect_title "$(title_for zoom.txt)"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  [ "$(cat "$DOCS/zoom.txt"; printf x)" = "$original" ] || fail "the file changed"
}
