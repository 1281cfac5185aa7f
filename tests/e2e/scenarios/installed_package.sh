# The Debian package (built by the install_package test) installed into this machine with apt-get,
# used as an unprivileged user with a home of its own, then removed: no error box, the typed text
# back after a kill, the setting kept, the recovery data private, and nothing left in /usr. The
# package is removed however the scenario ends. Skipped where dpkg is missing or not run as root.
source "$(dirname "${BASH_SOURCE[0]}")/../asuser.sh"

PACKAGE_INSTALLED=""

remove_package() {
  [ -n "$PACKAGE_INSTALLED" ] || return 0
  if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
    kill -KILL "$PROGRAM_PID" 2>/dev/null || true
    wait_gone "$PROGRAM_PID" 5 || true
  fi
  log "removing the package"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -q -o DPkg::Lock::Timeout=120 norvek-editor >"$WORK/remove.log" 2>&1 ||
    dpkg -r norvek-editor >>"$WORK/remove.log" 2>&1 || { cat "$WORK/remove.log" >&2; return 1; }
  PACKAGE_INSTALLED=""
}

# On any exit: the package goes first, then lib.sh's clean-up, with the scenario's exit status.
remove_package_then_cleanup() {
  local status=$?
  remove_package || status=1
  (exit "$status")
  cleanup
}

package_paths() {
  dpkg-deb -c "$NVK_PACKAGE" | sed -E 's/^([^ ]+ +){5}//; s/ -> .*//; s/^\.//'
}

scenario() {
  command -v dpkg >/dev/null && command -v apt-get >/dev/null || skip "dpkg is missing: no Debian package to install"
  [ "$(id -u)" -eq 0 ] || skip "installing a package needs root (CI runs as root)"
  [ -f "${NVK_PACKAGE:-}" ] || fail "no package at \"${NVK_PACKAGE:-}\" (the install_package test builds it)"
  if dpkg-query -W -f='${Status}' norvek-editor 2>/dev/null | grep -q installed; then
    fail "norvek-editor is installed already: this scenario installs and removes its own copy"
  fi

  trap remove_package_then_cleanup EXIT
  PACKAGE_INSTALLED=yes # from here on, even a failed installation is undone
  local started=$SECONDS
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=120 \
    "$NVK_PACKAGE" >"$WORK/install.log" 2>&1 || fail "apt-get install: $(tail -20 "$WORK/install.log")"
  log "installed in $((SECONDS - started)) s: $(dpkg-query -W -f='${Package} ${Version}' norvek-editor)"
  local version
  version="$(setpriv --reuid=nobody --regid=nogroup --clear-groups env -u DISPLAY HOME=/nonexistent \
    norvek-editor --version)"
  [ "$version" = "Norvek Editor 9.8" ] || fail "norvek-editor --version gave \"$version\""

  as_user_setup /usr/bin/norvek-editor
  local help
  help="$(env -u DISPLAY LANG=C.UTF-8 LC_ALL=C.UTF-8 NVK_USER_HOME="$USER_HOME" "$PROGRAM" --help)"
  case "$help" in
    *"kept in $SETTINGS_DIR,"*"in $STATE_DIR"*) ;;
    *) fail "--help does not name the user's folders: $help" ;;
  esac
  as_user_scenario

  remove_package || fail "the package could not be removed"
  local path left=""
  while IFS= read -r path; do
    # Folders such as /usr/share/applications belong to other packages too.
    if [ -e "$path" ] || [ -L "$path" ]; then
      [ -d "$path" ] && [ ! -L "$path" ] && [ "${path#/usr/lib/norvek-editor}" = "$path" ] &&
        [ "${path#/usr/share/doc/norvek-editor}" = "$path" ] || left+=" $path"
    fi
  done < <(package_paths)
  [ -z "$left" ] || fail "left in /usr after the removal:$left"
  left="$(find /usr -iname '*norvek*' 2>/dev/null)"
  [ -z "$left" ] || fail "left in /usr after the removal: $left"
  log "removed: nothing of it left in /usr"
}
