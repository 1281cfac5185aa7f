# A Windows-1251 file, read as Latin-1 at first, is reopened with its encoding from the File menu:
# its Cyrillic text is shown (and copied) as written. "Save with encoding", UTF-16 LE, writes it
# with a byte order mark and its CRLF line end.
bytes_are() { cmp -s "$1" "$2"; }
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null; printf x)" = "$1x" ]; }

scenario() {
  command -v xclip >/dev/null || fail "xclip is missing (scripts/setup installs it)"
  # "Привет, мир" in Windows-1251, then the same in UTF-16 LE with its mark.
  printf '\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0\r\n' >"$DOCS/russian.txt"
  printf '\xff\xfe\x1f\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04,\x00 \x00\x3c\x04\x38\x04\x40\x04\r\x00\n\x00' \
    >"$WORK/expected-utf16le"
  start_program "$DOCS/russian.txt"
  wait_main_window "$(title_for russian.txt)"
  screenshot as-latin1

  key alt+f
  wait_menus 1
  key e
  wait_menus 2
  screenshot reopen-menu
  # Windows-1251 is the last encoding offered.
  key Up Return
  wait_menus 0
  key ctrl+a ctrl+c
  wait_for "the reopened text on the clipboard" clipboard_is $'Привет, мир\n'
  key ctrl+End
  screenshot reopened

  key alt+f
  wait_menus 1
  key w
  wait_menus 2
  screenshot save-menu
  # UTF-8, UTF-8 with BOM, then UTF-16 LE.
  key Down Down Return
  wait_menus 0
  wait_for "russian.txt in UTF-16 LE" bytes_are "$DOCS/russian.txt" "$WORK/expected-utf16le"
  expect_title "$(title_for russian.txt)"
  screenshot saved-utf16

  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
