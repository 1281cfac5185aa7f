# A 3×3 table inserted from the Table menu, filled with Tab between its cells, a row added by Tab
# in the last cell, saved with Ctrl+S as HTML that browsers read; then shown again on the dark theme.
scenario() {
  printf '<p>Prices</p>' >"$DOCS/prices.nvk"
  start_program "$DOCS/prices.nvk"
  wait_main_window "$(title_for "prices.nvk")"
  click_editor
  key ctrl+End
  # Table menu, "Insert a table...", its 3×3 as offered.
  key alt+t
  wait_menus 1
  key Return
  local dialog
  dialog="$(wait_window "Insert a table")"
  screenshot dialog
  focus "$dialog"
  key Return
  wait_no_window "Insert a table"
  focus "$MAIN"
  local cell
  for cell in a b c d e f g h i; do
    type_text "$cell"
    key Tab
  done
  # The Tab in the last cell made a fourth row.
  type_text "j"
  screenshot light
  key ctrl+s
  wait_for "the saved table" grep -q '>j</' "$DOCS/prices.nvk"
  local saved
  saved="$(cat "$DOCS/prices.nvk")"
  grep -q '<table border="1"' <<<"$saved" || fail "no table with a border: $saved"
  grep -q 'cellspacing="0" cellpadding="4"' <<<"$saved" || fail "no cell spacing and padding: $saved"
  [ "$(grep -o '<tr>' <<<"$saved" | wc -l)" -eq 4 ] || fail "not four rows: $saved"
  [ "$(grep -o '<td' <<<"$saved" | wc -l)" -eq 12 ] || fail "not twelve cells: $saved"
  grep -q '>Prices</p>' <<<"$saved" || fail "the text before the table is gone: $saved"
  local letter
  for letter in a b c d e f g h i j; do
    grep -q ">$letter</p></td>" <<<"$saved" || fail "no cell with $letter: $saved"
  done
  grep -q $'\t' <<<"$saved" && fail "a tab went into the text: $saved"
  cp "$DOCS/prices.nvk" "$WORK/saved.nvk"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"

  # The same file on the dark theme: its grid and text stay readable.
  params_file $'#version 1\n9.8\n#theme 1\n1'
  start_program "$DOCS/prices.nvk"
  wait_main_window "$(title_for "prices.nvk")"
  screenshot dark
  cmp -s "$WORK/saved.nvk" "$DOCS/prices.nvk" || fail "showing the file changed it"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
