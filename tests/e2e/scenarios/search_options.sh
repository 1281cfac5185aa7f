# The search window's options in use: "Regular expression" and "Whole words" ticked from the
# keyboard, Replace all with a group in the replacement, one undo step to take it all back, and the
# options remembered in extra.set.
scenario() {
  printf 'cat cats cat\nCat concat\n' >"$DOCS/pets.txt"
  start_program pets.txt
  wait_main_window "$(title_for pets.txt)"

  key ctrl+f
  local window
  window="$(wait_window "Search & replace")"
  focus "$window"
  type_text '(c)at'
  # The options are the last fields of the window: backwards from the search field.
  key shift+Tab space shift+Tab space
  # Back to the replacement field: Close, the minimum length, Replace all, Replace, the field.
  key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
  type_text '\1og'
  screenshot "options"
  # Tab to "Replace all" and press it.
  key Tab Tab space
  screenshot "replaced"
  key Escape
  wait_no_window "Search & replace"
  wait_for "the options in extra.set" grep -qx "searchRegularExpression=true" "$APP/extra.set"
  grep -qx "searchWholeWords=true" "$APP/extra.set" || fail "whole words not remembered"
  grep -qx "searchMatchCase=false" "$APP/extra.set" || fail "match case not remembered"

  focus "$MAIN"
  key ctrl+s
  wait_for "the replaced text saved" file_is "$DOCS/pets.txt" $'cog cats cog\nCog concat\n'

  # One undo step brings back the whole text.
  key ctrl+z ctrl+s
  wait_for "the text back after one undo" file_is "$DOCS/pets.txt" $'cat cats cat\nCat concat\n'

  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}
