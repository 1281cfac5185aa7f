# A letter in rich text: its title centred and made a heading from the Paragraph menu, three
# selected lines made a list from the Tools menu, saved with Ctrl+S as HTML that browsers read.
scenario() {
  printf '<p>Title</p><p>one</p><p>two</p><p>three</p>' >"$DOCS/letter.nvk"
  start_program "$DOCS/letter.nvk"
  wait_main_window "$(title_for "letter.nvk")"
  click_editor
  key ctrl+Home
  key ctrl+e
  # Paragraph menu: Align left, Center, Align right, Justify, then Normal and Heading 1.
  key alt+g
  wait_menus 1
  key Down Down Down Down Down Return
  wait_menus 0
  key Down shift+Down shift+Down shift+End
  # Tools menu, "Insert a list", "Points".
  key alt+o
  wait_menus 1
  key l
  wait_menus 2
  key Return
  wait_menus 0
  screenshot made
  key ctrl+s
  wait_for "the saved heading" grep -q '<h1 align="center"' "$DOCS/letter.nvk"
  local saved
  saved="$(cat "$DOCS/letter.nvk")"
  [ "$(grep -o '<li' <<<"$saved" | wc -l)" -eq 3 ] || fail "not three list items: $saved"
  grep -q '<ul' <<<"$saved" || fail "no list: $saved"
  grep -q '>Title</span></h1>' <<<"$saved" || fail "title not in the heading: $saved"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
