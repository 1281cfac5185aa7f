# Steps for scenarios that use a program installed for every user: it runs as an unprivileged user
# ("nobody") with a home folder of its own, in a folder it may not write in, so that its settings
# and recovery data go to that user's XDG folders. Sourced by a scenario after lib.sh.

USER_NAME=nobody
USER_GROUP=nogroup

# as_user_setup <program>: PROGRAM becomes a launcher that starts <program> as the user, with
# USER_HOME as its home (no XDG variables: the defaults apply) and a umask that would make every
# new file readable by all. Documents go in DOCS, which the user owns.
as_user_setup() {
  local target="$1"
  [ "$(id -u)" -eq 0 ] || skip "not root: no other user to run the program as"
  command -v setpriv >/dev/null || skip "setpriv is missing"
  # mktemp made the work folder private to root: the user must reach its documents and home.
  chmod 0755 "$WORK"
  USER_HOME="$WORK/home"
  mkdir -p "$USER_HOME/runtime"
  chmod 0700 "$USER_HOME/runtime"
  chown -R "$USER_NAME:$USER_GROUP" "$USER_HOME" "$DOCS"
  # Named as the program, whose name Qt gives its menus' windows (see wait_menus).
  mkdir -p "$WORK/as-user"
  cat >"$WORK/as-user/norvek-editor" <<EOF
#!/bin/sh
umask 000
exec setpriv --reuid=$USER_NAME --regid=$USER_GROUP --clear-groups \
  env -u XDG_CONFIG_HOME -u XDG_STATE_HOME HOME="\$NVK_USER_HOME" XDG_RUNTIME_DIR="\$NVK_USER_HOME/runtime" \
  "$target" "\$@"
EOF
  chmod 0755 "$WORK/as-user/norvek-editor"
  PROGRAM="$WORK/as-user/norvek-editor"
  export NVK_USER_HOME="$USER_HOME"
  SETTINGS_DIR="$USER_HOME/.config/norvek-editor"
  STATE_DIR="$USER_HOME/.local/state/norvek-editor"
}

# skip <why>: ends the scenario as skipped (CTest's SKIP_RETURN_CODE).
skip() {
  log "SKIPPED: $*"
  exit 77
}

# option_value <n>: the n-th value of the "#options" section of the user's params.set.
option_value() {
  awk -v n="$1" '/^#options/ { inside = 1; next } inside { if (++seen == n) { print; exit } }' \
    "$SETTINGS_DIR/params.set" 2>/dev/null
}
full_paths_option_is() { [ "$(option_value 8)" = "$1" ]; }

user_entries() { find "$STATE_DIR/recovery" -name '*.entry' 2>/dev/null | wc -l; }
user_entries_are() { [ "$(user_entries)" -eq "$1" ]; }
mode_of() { stat -c %a "$1"; }

# The only visible window is the main one: no error box came.
only_main_window() {
  local windows
  windows="$(program_windows | cut -f2)"
  [ "$windows" = "$(xdotool getwindowname "$MAIN")" ] || fail "windows besides the main one: $windows"
}

# expect_private_recovery: the recovery data is the user's alone, 0600 files in 0700 folders.
expect_private_recovery() {
  local path mode
  while IFS= read -r path; do
    mode="$(mode_of "$path")"
    if [ -d "$path" ]; then
      [ "$mode" = 700 ] || fail "the folder $path is $mode, not 700"
    else
      [ "$mode" = 600 ] || fail "the file $path is $mode, not 600"
    fi
    [ "$(stat -c %U "$path")" = "$USER_NAME" ] || fail "$path belongs to $(stat -c %U "$path")"
  done < <(find "$STATE_DIR/recovery")
  log "recovery data: $(find "$STATE_DIR/recovery" -printf '%m %P\n' | sort | tr '\n' ' ')"
}

# as_user_scenario: the whole use of the program as the user. A private file and a new document
# are typed into, a setting is changed, the program is killed and started again: the text comes
# back, the setting was kept, and nothing of it is readable by others.
as_user_scenario() {
  printf 'original\n' >"$DOCS/notes.txt"
  chown "$USER_NAME:$USER_GROUP" "$DOCS/notes.txt"
  chmod 0600 "$DOCS/notes.txt"

  start_program "$DOCS/notes.txt"
  wait_main_window "$(title_for "notes.txt")"
  click_editor
  key ctrl+End
  type_text "edited"
  key ctrl+n
  wait_for "the new document" main_title_is "$(title_for "New document")"
  type_text "never saved"
  # Display, its first entry: "Show full recent files paths", saved at once.
  key alt+a
  wait_menus 1
  key Return
  wait_menus 0
  wait_for "the changed setting in $SETTINGS_DIR/params.set" full_paths_option_is 1
  wait_for "two recovery entries in $STATE_DIR/recovery" user_entries_are 2
  only_main_window
  screenshot typed
  [ "$(mode_of "$SETTINGS_DIR")" = 700 ] || fail "the settings folder is $(mode_of "$SETTINGS_DIR")"
  [ "$(mode_of "$STATE_DIR")" = 700 ] || fail "the state folder is $(mode_of "$STATE_DIR")"
  expect_private_recovery

  kill_program
  expect_file "$DOCS/notes.txt" $'original\n'

  restore_unsaved_documents
  wait_main_window "$(title_for "New document")"
  key ctrl+s
  answer_save_dialog "$DOCS/kept.txt"
  wait_for "the restored new document in kept.txt" file_is "$DOCS/kept.txt" "never saved"
  wait_no_window "Save a file"
  focus "$MAIN"
  key ctrl+Prior
  wait_for "the restored file's tab" main_title_is "$(title_for "notes.txt")"
  key ctrl+s
  wait_for "the restored text in notes.txt" file_is "$DOCS/notes.txt" $'original\nedited'
  [ "$(mode_of "$DOCS/notes.txt")" = 600 ] || fail "saving made notes.txt $(mode_of "$DOCS/notes.txt")"
  only_main_window

  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  # The quit writes the settings as the program read them back at its second start.
  full_paths_option_is 1 || fail "the changed setting was not kept: $(option_value 8)"
  [ ! -e "$STATE_DIR/recovery" ] || fail "recovery data left after a clean exit: $(find "$STATE_DIR/recovery")"
  [ ! -e "$STATE_DIR/error logs" ] || fail "error logs written: $(cat "$STATE_DIR/error logs"/*)"
}
