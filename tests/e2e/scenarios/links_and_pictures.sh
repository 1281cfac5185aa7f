# A link made with Ctrl+K on a selected word and a picture pasted from another program's clipboard,
# saved with Ctrl+S as HTML that browsers read: the link as <a href>, the picture inside the file as
# a data: address holding the pasted PNG's own bytes. Then, in the dark theme, a link and a picture
# wider than the window, drawn narrower to fit, with the file untouched.
# A chequered PNG of 96×48 pixels.
PICTURE='iVBORw0KGgoAAAANSUhEUgAAAGAAAAAwCAIAAABhdOiYAAAAc0lEQVR42u3ZMQ0AIAwEwEpBAv4nJCAFCUgoSxd6yc+f9LZPY8+Z5qyR5teeAAQIECBAgAABAgQIEKACoM7Hv/QAAgQIECBAgAABAgQIUAWQsWrNAwIECBAgQIAAAQIEyF/MmgcECBAgQIAAAQIECFADoAsGcAGWW6YHPQAAAABJRU5ErkJggg=='

scenario() {
  command -v xclip >/dev/null || fail "xclip is missing (scripts/setup installs it)"
  printf '<p>Read the manual today.</p>' >"$DOCS/notes.nvk"
  base64 -d <<<"$PICTURE" >"$DOCS/picture.png"
  start_program "$DOCS/notes.nvk"
  wait_main_window "$(title_for "notes.nvk")"
  click_editor

  # "manual", then Ctrl+K: the dialog shows it as the text and waits for the address.
  key ctrl+Home Right Right Right Right Right Right Right Right Right
  key shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right
  key ctrl+k
  local dialog
  dialog="$(wait_window "Link")"
  focus "$dialog"
  type_text "https://example.org/manual"
  screenshot link-dialog
  key Return
  wait_no_window "Link"
  focus "$MAIN"

  # Another program offers a PNG on the clipboard; Ctrl+V at the end of the line takes it.
  xclip -quiet -selection clipboard -t image/png -i "$DOCS/picture.png" 2>/dev/null &
  local clipboard_owner=$!
  wait_for "the clipboard's picture" sh -c 'xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q image/png'
  key End ctrl+v
  key ctrl+s
  wait_for "the saved link" grep -q '<a href="https://example.org/manual">' "$DOCS/notes.nvk"
  kill "$clipboard_owner" 2>/dev/null || true
  screenshot made
  local saved
  saved="$(cat "$DOCS/notes.nvk")"
  grep -q '>manual</span></a>' <<<"$saved" || fail "the link's text is not \"manual\": $saved"
  grep -qF "<img src=\"data:image/png;base64,$PICTURE\"" <<<"$saved" || fail "no picture with the PNG's bytes: $saved"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"

  params_file $'#version 1\n9.8\n#theme 1\n1'
  local wide
  wide="$(printf '<p>See <a href="https://example.org/">the site</a>.</p><p><img src="data:image/png;base64,%s" width="3000"></p>' "$PICTURE")"
  printf '%s' "$wide" >"$DOCS/wide.nvk"
  start_program "$DOCS/wide.nvk"
  wait_main_window "$(title_for "wide.nvk")"
  sleep 1 # the first paint
  screenshot dark-wide
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  file_is "$DOCS/wide.nvk" "$wide" || fail "the file changed: $(cat "$DOCS/wide.nvk")"
}
