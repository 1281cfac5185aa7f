# A window stored as maximized opens maximized and keeps its normal size for later.
scenario() {
  params_file $'#version 1\n9.8\n#size 2\n640\n480\n#windowMaximized 1\n1'
  start_program
  wait_main_window "$(title_for "New document")"
  local state
  state="$(xprop -id "$MAIN" _NET_WM_STATE)"
  case "$state" in
    *_NET_WM_STATE_MAXIMIZED_VERT*) ;;
    *) fail "the window is not maximized: $state" ;;
  esac
  case "$state" in
    *_NET_WM_STATE_MAXIMIZED_HORZ*) ;;
    *) fail "the window is not maximized horizontally: $state" ;;
  esac
  screenshot
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  grep -qzF $'#size 2\n640\n480\n#windowMaximized 1\n1\n' "$APP/params.set" \
    || fail "params.set lost the maximized state or the normal size: $(head -c 120 "$APP/params.set" | tr '\n' '|')"
}
