# "Show line numbers" (Display) puts the paragraph numbers at the left of the text, and extra.set
# keeps the choice: the next start, here with the dark theme, shows them again, light on dark.
# The document's file is never touched.

# The darkest or brightest pixel, or their contrast (fx: minima, maxima) of a crop of the main window. Beside the first
# nine lines: x 16 to 20 holds the "l" of "line" without numbers, the margin's background with them
# (one digit stands further right); x 20 to 40 holds their numbers.
crop_of_main() {
  import -display "$DISPLAY" -window "$MAIN" -crop "$1" "$WORK/crop.png" 2>/dev/null
  convert "$WORK/crop.png" -colorspace Gray -format "%[fx:$2]" info:
}

# The first lines' text stands right of the margin: where it began is even, in either theme.
text_moved_right() { awk -v c="$(crop_of_main 4x110+16+98 maxima-minima)" 'BEGIN { exit !(c < 0.2) }'; }

scenario() {
  seq 1 60 | sed 's/^/line /' >"$DOCS/lines.txt"
  cp "$DOCS/lines.txt" "$DOCS/expected.txt"
  start_program lines.txt
  wait_main_window "$(title_for lines.txt)"
  local before
  before="$(crop_of_main 4x110+16+98 minima)"
  screenshot "without"

  # Display, then its third entry from the end: "Show line numbers".
  key alt+a
  wait_menus 1
  key Up Up Up Return
  wait_menus 0
  wait_for "extra.set with the line numbers shown" grep -qx "showLineNumbers=true" "$APP/extra.set"
  awk -v b="$before" 'BEGIN { exit !(b < 0.3) }' || fail "no text at the left edge before (darkest pixel $before)"
  wait_for "the text right of the margin" text_moved_right
  screenshot "light"
  local ink
  ink="$(crop_of_main 20x110+20+98 minima)"
  awk -v i="$ink" 'BEGIN { exit !(i < 0.5) }' || fail "no numbers in the margin (darkest pixel $ink)"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"

  params_file $'#version 1\n9.8\n#theme 1\n1'
  start_program lines.txt
  wait_main_window "$(title_for lines.txt)"
  wait_for "the text right of the margin" text_moved_right
  local brightest
  brightest="$(crop_of_main 20x110+20+98 maxima)"
  screenshot "dark"
  awk -v m="$brightest" 'BEGIN { exit !(m > 0.5) }' || fail "no light numbers on the dark theme (brightest $brightest)"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  cmp -s "$DOCS/lines.txt" "$DOCS/expected.txt" || fail "the document's file changed"
}
