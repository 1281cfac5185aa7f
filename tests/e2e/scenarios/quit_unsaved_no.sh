# Quitting with an unsaved document asks first; "No" quits without saving.
scenario() {
  printf 'kept' >"$DOCS/draft.txt"
  start_program "$DOCS/draft.txt"
  wait_main_window "$(title_for "draft.txt")"
  click_editor
  type_text "lost words "
  key ctrl+q
  local box
  box="$(wait_window "Unsaved document")"
  screenshot question
  focus "$box"
  key alt+n
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  expect_file "$DOCS/draft.txt" "kept"
  # The window did close: settings and recent list were written.
  [ -f "$APP/params.set" ] || fail "params.set was not written"
  grep -qxF "$DOCS/draft.txt" "$APP/recent.set" || fail "recent.set lacks draft.txt"
}
