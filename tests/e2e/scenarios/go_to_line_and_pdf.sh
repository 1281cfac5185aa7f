# Ctrl+G moves the cursor to a line and column typed in the "Go to line" dialog, then File →
# "Export as PDF..." writes the document, with the change typed there, as a PDF of several pages.
scenario() {
  local i
  for i in $(seq 1 300); do printf 'line %d\n' "$i"; done >"$DOCS/lines.txt"
  start_program lines.txt
  wait_main_window "$(title_for lines.txt)"

  key ctrl+g
  local dialog
  dialog="$(wait_window "Go to line")"
  focus "$dialog"
  # The field starts with the current line selected: typing replaces it.
  type_text "250:3"
  screenshot "dialog"
  key Return
  wait_no_window "Go to line"
  focus "$MAIN"
  type_text "X"
  screenshot "moved"
  key ctrl+s
  wait_for "line 250 changed in the file" grep -qx "liXne 250" "$DOCS/lines.txt"
  [ "$(grep -c . "$DOCS/lines.txt")" -eq 300 ] || fail "the file no longer has 300 lines"

  # The File menu's last entries: "Export as PDF...", "Print preview...", "Print...".
  key alt+f
  wait_menus 1
  key Up Up Up Return
  dialog="$(wait_window "Export as PDF")"
  focus "$dialog"
  key ctrl+a
  type_text "$DOCS/exported"
  screenshot "export-dialog"
  key Return
  wait_no_window "Export as PDF"
  wait_for "the PDF" test -s "$DOCS/exported.pdf"
  if command -v pdfinfo >/dev/null; then
    local pages
    pages="$(pdfinfo "$DOCS/exported.pdf" | awk '/^Pages:/ { print $2 }')"
    [ "$pages" -gt 1 ] || fail "the PDF has $pages page(s), expected several"
    pdftotext "$DOCS/exported.pdf" - | grep -qx "liXne 250" || fail "the PDF lacks the edited line"
  fi
  focus "$MAIN"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
