# "Show line numbers" (Display) puts the paragraph numbers at the left of the text, and extra.set
# keeps the choice: the next start, here with the dark theme, shows them again, light on dark.
# The document's file is never touched.

# The mean and the brightest pixel of a strip at the left of the text, where the numbers stand.
margin_strip() {
  import -display "$DISPLAY" -window "$MAIN" -crop 24x200+4+140 "$WORK/margin.png" 2>/dev/null
  convert "$WORK/margin.png" -colorspace Gray -format "%[fx:$1]" info:
}

scenario() {
  seq 1 60 | sed 's/^/line /' >"$DOCS/lines.txt"
  cp "$DOCS/lines.txt" "$DOCS/expected.txt"
  start_program lines.txt
  wait_main_window "$(title_for lines.txt)"
  local before
  before="$(margin_strip minima)"
  screenshot "without"

  # Display, then its second entry from the end: "Show line numbers".
  key alt+a
  wait_menus 1
  key Up Up Return
  wait_menus 0
  wait_for "extra.set with the line numbers shown" grep -qx "showLineNumbers=true" "$APP/extra.set"
  sleep 0.5
  local after
  after="$(margin_strip minima)"
  screenshot "light"
  awk -v a="$after" -v b="$before" 'BEGIN { exit !(a < b - 0.3) }' \
    || fail "no numbers at the left of the text (darkest pixel $after, before $before)"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"

  params_file $'#version 1\n9.8\n#theme 1\n1'
  start_program lines.txt
  wait_main_window "$(title_for lines.txt)"
  sleep 0.5
  local brightest
  brightest="$(margin_strip maxima)"
  screenshot "dark"
  awk -v m="$brightest" 'BEGIN { exit !(m > 0.5) }' || fail "no light numbers on the dark theme (brightest $m)"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  cmp -s "$DOCS/lines.txt" "$DOCS/expected.txt" || fail "the document's file changed"
}
