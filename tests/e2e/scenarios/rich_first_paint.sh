# A rich file is painted completely when it first shows: its last paragraph, after a large line, an
# empty paragraph and a bar, is on screen without a click. The same file without that paragraph's text
# is the reference: the complete file must show clearly more ink.

# dark_pixels <window id>: the number of dark pixels in a grab of the window.
dark_pixels() {
  import -display "$DISPLAY" -window "$1" "$WORK/ink.png" 2>/dev/null
  convert "$WORK/ink.png" -colorspace Gray -threshold 50% -format '%[fx:round((1-mean)*w*h)]' info:
}

# settled_ink <window id>: the dark pixels once two grabs in a row agree (the window has painted).
settled_ink() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) previous="" current
  while :; do
    current="$(dark_pixels "$1")"
    if [ "$current" = "$previous" ]; then
      printf '%s\n' "$current"
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "the window did not settle"
    previous="$current"
    sleep 0.3
  done
}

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
