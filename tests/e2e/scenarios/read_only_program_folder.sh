# A copy of the program in a folder the user may not write in, as an installed one: run as an
# unprivileged user, it keeps settings and recovery data in that user's XDG folders, private to
# them, and brings typed text back after a kill. Where even those folders cannot be written, one
# message says so at start, and the quit asks nothing.
source "$(dirname "${BASH_SOURCE[0]}")/../asuser.sh"

scenario() {
  local program="$PROGRAM"
  as_user_setup "$program"
  chmod -R a-w "$APP"
  as_user_scenario
  local name
  for name in params.set recent.set extra.set recovery "error logs"; do
    [ ! -e "$APP/$name" ] || fail "$name written beside the program"
  done

  local home="$WORK/read-only home"
  mkdir -p "$home"
  chmod 0555 "$home"
  export NVK_USER_HOME="$home"
  start_program
  local box
  box="$(wait_window "Settings not kept")"
  screenshot settings-not-kept
  focus "$box"
  key Return
  wait_no_window "Settings not kept"
  wait_main_window "$(title_for "New document")"
  click_editor
  type_text "no recovery here"
  screenshot recovery-off
  key ctrl+q
  local question
  question="$(wait_window "Unsaved document")"
  focus "$question"
  key alt+n
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  [ -z "$(ls -A "$home")" ] || fail "files made in the read-only home: $(ls -A "$home")"
}
