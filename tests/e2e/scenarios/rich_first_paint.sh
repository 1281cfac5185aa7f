# A rich file is painted completely when it first shows: its last paragraph, after a large line, an
# empty paragraph and a bar, is on screen without a click. The same file without that paragraph's text
# is the reference: the complete file must show clearly more ink.

# ink_of <file name>: opens the file, keeps a screenshot and prints the settled ink of the window.
ink_of() {
  start_program "$DOCS/$1"
  wait_main_window "$(title_for "$1")"
  local ink
  ink="$(settled_ink "$MAIN")"
  screenshot "${1%.html}"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  printf '%s\n' "$ink"
}

scenario() {
  local head='<p><span style="font-size:20pt">Serif twenty points</span></p><p></p><hr/>'
  printf '%s<p><br/>text after bar, on the first display and without a click</p>' "$head" >"$DOCS/a.html"
  printf '%s<p><br/></p>' "$head" >"$DOCS/b.html"
  local complete reference
  complete="$(ink_of a.html)"
  reference="$(ink_of b.html)"
  log "dark pixels: $complete with the last paragraph, $reference without its text"
  [ "$complete" -gt $((reference + 400)) ] || fail "the paragraph after the bar is not painted"
}
