# The installed folder runs as is: its launcher, reached through a link on the PATH, starts the
# program, which finds its icons and keeps its settings in its own folder; a document whose name
# looks like an option opens after "--".
has_icon() { xprop -id "$MAIN" _NET_WM_ICON 2>/dev/null | grep -q CARDINAL; }

scenario() {
  [ -n "${NVK_INSTALLED:-}" ] && [ -x "$NVK_INSTALLED/bin/norvek-editor" ] ||
    fail "no installed folder at \"${NVK_INSTALLED:-}\" (the install_folder test makes it)"
  cp -a "$NVK_INSTALLED" "$WORK/installed"
  mkdir -p "$WORK/path"
  ln -s "$WORK/installed/bin/norvek-editor" "$WORK/path/norvek-editor"
  export PATH="$WORK/path:$PATH"
  PROGRAM=norvek-editor
  printf 'named like an option\n' >"$DOCS/--version"

  start_program -- --version
  wait_main_window "$(title_for "--version")"
  wait_for "the window's icon from the installed resources" has_icon
  screenshot
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  [ -f "$WORK/installed/params.set" ] || fail "no params.set in the installed folder"
  [ ! -e "$APP/params.set" ] || fail "params.set written beside the build's copy"
}
