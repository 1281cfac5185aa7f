# Spelling in a real window, with the system's dictionaries: a misspelt word is underlined in red,
# the menu key on it offers the suggestion that replaces it in one undo step; "Add to dictionary"
# lasts after a restart; with French chosen in extra.set, English words are underlined instead.
# Nothing of the marks reaches the saved file.

# red_pixels <window id>: the pixels of the marks' red in a grab of the window, below the toolbar
# (whose "Close the tab" icon is red too).
red_pixels() {
  import -display "$DISPLAY" -window "$1" "$WORK/red.png" 2>/dev/null
  convert "$WORK/red.png" -crop 4000x4000+0+90 +repage -alpha off -fuzz 22% \
    -fill black +opaque '#E01B24' -fill white -opaque '#E01B24' \
    -colorspace Gray -format '%[fx:round(mean*w*h)]' info:
}
marks_shown() { [ "$(red_pixels "$MAIN")" -gt 15 ]; }
no_marks() { [ "$(red_pixels "$MAIN")" -lt 5 ]; }

scenario() {
  [ -f /usr/share/hunspell/en_US.dic ] || { log "no English dictionary (hunspell-en-us)"; exit 77; }
  printf 'A wrold of words\n' >"$DOCS/words.txt"
  start_program words.txt
  wait_main_window "$(title_for words.txt)"
  wait_for "the mark under the misspelt word" marks_shown
  screenshot "marked"

  # The menu key at the cursor in the word: its first suggestion, "world", replaces it.
  key ctrl+Home Right Right Right Menu
  wait_menus 1
  screenshot "suggestions"
  key Down Return
  wait_for "the mark to go" no_marks
  key ctrl+s
  wait_for "the corrected file" file_is "$DOCS/words.txt" $'A world of words\n'
  key ctrl+z ctrl+s
  wait_for "the undone word" file_is "$DOCS/words.txt" $'A wrold of words\n'
  wait_for "the mark back" marks_shown

  # Added to the personal word list, which the next start reads.
  key ctrl+Home Right Right Right Menu
  wait_menus 1
  key a
  wait_for "the word accepted" no_marks
  grep -qx 'wrold' "$APP/words.txt" || fail "the word is not in the personal list"
  key ctrl+q
  wait_exit

  start_program words.txt
  wait_main_window "$(title_for words.txt)"
  sleep 2
  no_marks || fail "the added word is marked after a restart"

  # French: the English words are the mistakes now.
  key ctrl+q
  wait_exit
  local french
  french="$(ls /usr/share/hunspell/ | sed -n 's/^\(fr[_A-Z]*\)\.dic$/\1/p' | head -1)"
  if [ -n "$french" ]; then
    printf 'spellingLanguage=%s\n' "$french" >>"$APP/extra.set"
    start_program words.txt
    wait_main_window "$(title_for words.txt)"
    wait_for "English words marked in French" marks_shown
    screenshot "french"
    key ctrl+q
    wait_exit
  fi
  [ "$(cat "$DOCS/words.txt")" = "A wrold of words" ] || fail "the file changed"
}
