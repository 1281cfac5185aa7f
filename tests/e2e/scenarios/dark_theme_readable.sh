# The dark theme with a document made on a light one: text on light backgrounds, a horizontal bar,
# the toolbar customizer's tiles, and the toolbar's disabled items once no document is open.
# The document's file is never changed to get there.
toolbar_brightness() {
  import -display "$DISPLAY" -window "$MAIN" -crop 90x26+85+31 "$WORK/toolbar.png" 2>/dev/null
  convert "$WORK/toolbar.png" -colorspace Gray -format '%[fx:mean]' info:
}

# The brightest pixel of a column crossing the horizontal bar, between the first two paragraphs
# (the document has a table, so Qt's layout draws it).
bar_brightness() {
  import -display "$DISPLAY" -window "$MAIN" -crop 1x40+400+112 "$WORK/bar.png" 2>/dev/null
  convert "$WORK/bar.png" -colorspace Gray -format '%[fx:maxima]' info:
}

scenario() {
  params_file $'#version 1\n9.8\n#theme 1\n1'
  cp "$NVK_E2E_FIXTURES/documents/backgrounds.html" "$DOCS/backgrounds.html"
  start_program backgrounds.html
  wait_main_window "$(title_for backgrounds.html)"
  screenshot "document"
  local bar
  bar="$(bar_brightness)"
  awk -v b="$bar" 'BEGIN { exit !(b > 0.35) }' || fail "the horizontal bar does not stand out (brightness $bar)"
  local enabled
  enabled="$(toolbar_brightness)"

  # Display, then its third entry: "Customize the toolbar".
  key alt+a
  wait_menus 1
  key Down Down Return
  local customizer
  customizer="$(wait_window "Customize the toolbar")"
  screenshot "customizer"
  focus "$customizer"
  key Escape
  wait_no_window "Customize the toolbar"

  focus "$MAIN"
  key ctrl+w
  wait_for "the main window without documents" main_title_is "$TITLE_SUFFIX"
  screenshot "no-document"
  local disabled
  disabled="$(toolbar_brightness)"
  awk -v e="$enabled" -v d="$disabled" 'BEGIN { exit !(d < e - 0.03) }' \
    || fail "disabled toolbar items look like enabled ones (brightness $disabled, enabled $enabled)"

  cmp -s "$NVK_E2E_FIXTURES/documents/backgrounds.html" "$DOCS/backgrounds.html" || fail "the document's file changed"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
