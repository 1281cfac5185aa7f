# Another program reads what the editor selects (a middle click, X11's PRIMARY selection) and what
# it copies (the clipboard); the copy stays as it was when the text changes afterwards, and pasting
# it in the editor gives it back.
primary_is() { [ "$(xclip -o -selection primary 2>/dev/null; printf x)" = "$1x" ]; }
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null; printf x)" = "$1x" ]; }
clipboard_html_has() { xclip -o -selection clipboard -t text/html 2>/dev/null | grep -q "$1"; }

scenario() {
  command -v xclip >/dev/null || fail "xclip is missing (scripts/setup installs it)"
  printf 'first line\nsecond line\n' >"$DOCS/lines.txt"
  start_program "$DOCS/lines.txt"
  wait_main_window "$(title_for "lines.txt")"
  key ctrl+a
  wait_for "the selection as PRIMARY" primary_is $'first line\nsecond line\n'
  key ctrl+c
  wait_for "the copy on the clipboard" clipboard_is $'first line\nsecond line\n'
  type_text "replaced"
  # Selecting part of the new text publishes that part.
  key shift+Left shift+Left shift+Left
  wait_for "the new selection as PRIMARY" primary_is "ced"
  clipboard_is $'first line\nsecond line\n' || fail "the clipboard changed with the text: $(xclip -o -selection clipboard)"
  clipboard_html_has "second line" || fail "the clipboard has no HTML"
  key End ctrl+v ctrl+s
  wait_for "the pasted copy saved" file_is "$DOCS/lines.txt" $'replacedfirst line\nsecond line\n'
  screenshot
}
