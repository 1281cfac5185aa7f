# A letter with everything a writer reaches for, made from the menus and keys: a centred heading,
# a link, a pasted picture, three selected lines made a list and a 3×3 table. Saved as .nvk, opened
# again and saved after an edit taken back, it gives the same bytes; a browser, when one is
# installed, draws the same file (its screenshot lands beside the others).
PICTURE='iVBORw0KGgoAAAANSUhEUgAAAGAAAAAwCAIAAABhdOiYAAAAc0lEQVR42u3ZMQ0AIAwEwEpBAv4nJCAFCUgoSxd6yc+f9LZPY8+Z5qyR5teeAAQIECBAgAABAgQIEKACoM7Hv/QAAgQIECBAgAABAgQIUAWQsWrNAwIECBAgQIAAAQIEyF/MmgcECBAgQIAAAQIECFADoAsGcAGWW6YHPQAAAABJRU5ErkJggg=='

scenario() {
  command -v xclip >/dev/null || fail "xclip is missing (scripts/setup installs it)"
  printf '<p>Title</p><p>Read the manual.</p><p>one</p><p>two</p><p>three</p>' >"$DOCS/letter.nvk"
  base64 -d <<<"$PICTURE" >"$DOCS/picture.png"
  start_program "$DOCS/letter.nvk"
  wait_main_window "$(title_for "letter.nvk")"
  click_editor

  # The title centred, then Heading 1 from the Paragraph menu (four alignments, Normal, Heading 1).
  key ctrl+Home ctrl+e
  key alt+g
  wait_menus 1
  key Down Down Down Down Down Return
  wait_menus 0

  # "manual" made a link with Ctrl+K.
  key Down Home Right Right Right Right Right Right Right Right Right
  key shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right
  key ctrl+k
  local dialog
  dialog="$(wait_window "Link")"
  focus "$dialog"
  type_text "https://example.org/manual"
  key Return
  wait_no_window "Link"
  focus "$MAIN"

  # Another program's PNG pasted at the end of that line.
  xclip -quiet -selection clipboard -t image/png -i "$DOCS/picture.png" 2>/dev/null &
  local clipboard_owner=$!
  wait_for "the clipboard's picture" sh -c 'xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q image/png'
  key End ctrl+v
  kill "$clipboard_owner" 2>/dev/null || true

  # The three lines below selected and made a list: Tools, "Insert a list", "Points".
  key Down Home shift+Down shift+Down shift+End
  key alt+o
  wait_menus 1
  key l
  wait_menus 2
  key Return
  wait_menus 0

  # A 3×3 table at the end from the Table menu, filled with Tab between its cells.
  key ctrl+End
  key alt+t
  wait_menus 1
  key Return
  dialog="$(wait_window "Insert a table")"
  focus "$dialog"
  key Return
  wait_no_window "Insert a table"
  focus "$MAIN"
  local cell first=1
  for cell in a b c d e f g h i; do
    [ "$first" = 1 ] || key Tab
    first=0
    type_text "$cell"
  done
  screenshot made
  key ctrl+s
  wait_for "the saved table" grep -q '>i</' "$DOCS/letter.nvk"

  local saved
  saved="$(cat "$DOCS/letter.nvk")"
  grep -q '<h1 align="center"' <<<"$saved" || fail "no centred heading: $saved"
  grep -q '>Title</span></h1>' <<<"$saved" || fail "the title is not the heading: $saved"
  grep -q '<a href="https://example.org/manual">' <<<"$saved" || fail "no link: $saved"
  grep -qF "<img src=\"data:image/png;base64,$PICTURE\"" <<<"$saved" || fail "no picture with the PNG's bytes: $saved"
  [ "$(grep -o '<li' <<<"$saved" | wc -l)" -eq 3 ] || fail "not three list items: $saved"
  grep -q '<table border="1"' <<<"$saved" || fail "no table with a border: $saved"
  [ "$(grep -o '<td' <<<"$saved" | wc -l)" -eq 9 ] || fail "not nine cells: $saved"
  cp "$DOCS/letter.nvk" "$WORK/first.nvk"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"

  # Opened again, an edit made and taken back, saved: the same bytes.
  start_program "$DOCS/letter.nvk"
  wait_main_window "$(title_for "letter.nvk")"
  click_editor
  key ctrl+Home End
  type_text "x"
  key BackSpace
  key ctrl+s
  sleep 1
  screenshot reopened
  cmp -s "$WORK/first.nvk" "$DOCS/letter.nvk" || fail "saved again differently: $(cat "$DOCS/letter.nvk")"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"

  # A browser draws the same file, when there is one.
  local browser
  browser="$(command -v chromium || command -v chromium-browser || true)"
  if [ -n "$browser" ] && [ -n "${ARTIFACTS:-}" ]; then
    cp "$DOCS/letter.nvk" "$WORK/letter.html"
    mkdir -p "$ARTIFACTS"
    timeout 60 "$browser" --headless --no-sandbox --disable-gpu --window-size=800,700 \
      --screenshot="$ARTIFACTS/$SCENARIO-browser.png" "file://$WORK/letter.html" >/dev/null 2>&1 \
      || log "the browser did not draw the file"
  fi
}
