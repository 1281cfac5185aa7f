# Real-window test harness, sourced by run-scenario. Each scenario gets a copy of the built program
# with its resources in a fresh temporary directory, its own Xvfb server, and drives the program
# with xdotool as a person would. Every wait polls against a deadline; cleanup runs on any exit.

set -euo pipefail

E2E_TIMEOUT=${E2E_TIMEOUT:-20}    # seconds any single wait may take
TITLE_SUFFIX="Norvek Editor 9.8"
DASH=$'\xe2\x80\x93'              # the en dash between file name and program name in titles

XVFB_PID=""
PROGRAM_PID=""
PROGRAM_STATUS=""

log() { printf '[%s] %s\n' "$SCENARIO" "$*" >&2; }

fail() {
  log "FAIL: $*"
  screenshot "failure" || true
  if [ -n "${WORK:-}" ] && [ -f "$WORK/program.log" ]; then
    log "program output:"
    sed 's/^/    /' "$WORK/program.log" >&2 || true
  fi
  exit 1
}

# Title of a document window: "<name> – Norvek Editor 9.8".
title_for() { printf '%s %s %s' "$1" "$DASH" "$TITLE_SUFFIX"; }

# --- set-up and clean-up -----------------------------------------------------------------------

# setup_workspace <built program>: APP holds the copy of the program, DOCS the documents.
setup_workspace() {
  local program="$1"
  [ -x "$program" ] || fail "no program at $program (build the norvek-editor target)"
  [ -d "$(dirname "$program")/resources" ] || fail "no resources/ beside $program"
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/nvk-e2e-$SCENARIO.XXXXXX")"
  APP="$WORK/app"
  DOCS="$WORK/docs"
  mkdir -p "$APP" "$DOCS"
  cp "$program" "$APP/"
  cp -rL "$(dirname "$program")/resources" "$APP/resources"
  # The program's translations lie beside it, as in an installed copy.
  local qm
  for qm in "$(dirname "$program")"/nvk_*.qm; do
    [ ! -e "$qm" ] || cp "$qm" "$APP/"
  done
  PROGRAM="$APP/$(basename "$program")"
}

cleanup() {
  local status=$?
  if [ -n "${WATCHDOG_PID:-}" ]; then
    kill "$WATCHDOG_PID" 2>/dev/null || true
  fi
  if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
    kill "$PROGRAM_PID" 2>/dev/null || true
    wait_gone "$PROGRAM_PID" 5 || kill -9 "$PROGRAM_PID" 2>/dev/null || true
  fi
  if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait_gone "$XVFB_PID" 5 || kill -9 "$XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "${WORK:-}" ] && [ -d "$WORK" ]; then
    if [ "$status" -ne 0 ] && [ -n "${ARTIFACTS:-}" ]; then
      mkdir -p "$ARTIFACTS/$SCENARIO-files"
      cp -r "$WORK/app/params.set" "$WORK/app/recent.set" "$WORK/app/error logs" \
        "$WORK/program.log" "$WORK/docs" "$ARTIFACTS/$SCENARIO-files/" 2>/dev/null || true
    fi
    rm -rf "$WORK"
  fi
  exit "$status"
}

# wait_gone <pid> <seconds>: true once the process has ended.
wait_gone() {
  local deadline=$((SECONDS + $2))
  while kill -0 "$1" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# start_xvfb: a server of our own on the first free display, which Xvfb picks and reports.
start_xvfb() {
  local fifo="$WORK/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$fifo" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local number=""
  # The fifo is read with a deadline, so a server that never starts cannot hang the scenario.
  if ! read -r -t "$E2E_TIMEOUT" number <"$fifo" || [ -z "$number" ]; then
    cat "$WORK/xvfb.log" >&2 || true
    fail "Xvfb did not start"
  fi
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY
  log "Xvfb on $DISPLAY"
}

# start_program [args...]: runs the copy from the documents directory, in English unless
# PROGRAM_LANG names another locale, which then reaches the program through LANG alone, as on
# a user's desktop.
start_program() {
  PROGRAM_STATUS=""
  mkdir -p -m 0700 "$WORK/runtime"
  local locale=(LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=)
  [ -z "${PROGRAM_LANG:-}" ] || locale=(-u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$PROGRAM_LANG")
  (
    cd "$DOCS"
    exec env "${locale[@]}" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
      XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/config" QT_ACCESSIBILITY=0 NO_AT_BRIDGE=1 "$PROGRAM" "$@"
  ) >"$WORK/program.log" 2>&1 &
  PROGRAM_PID=$!
}

# wait_exit: waits for the program to end and keeps its exit status in PROGRAM_STATUS.
wait_exit() {
  wait_gone "$PROGRAM_PID" "$E2E_TIMEOUT" || fail "the program did not exit"
  set +e
  wait "$PROGRAM_PID"
  PROGRAM_STATUS=$?
  set -e
  PROGRAM_PID=""
}

# --- windows -----------------------------------------------------------------------------------

program_alive() { [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; }

# Visible windows of the program, one "id<TAB>name" a line.
program_windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null || true); do
    printf '%s\t%s\n' "$id" "$(xdotool getwindowname "$id" 2>/dev/null || true)"
  done
}

# find_window <exact name>: prints the id of a visible program window with that name.
find_window() {
  program_windows | awk -F'\t' -v name="$1" '$2 == name { print $1; exit }'
}

# wait_window <exact name>: prints the window's id once it shows.
wait_window() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) id
  while :; do
    id="$(find_window "$1")"
    if [ -n "$id" ]; then
      printf '%s\n' "$id"
      return 0
    fi
    program_alive || fail "the program ended while waiting for the window \"$1\""
    if [ "$SECONDS" -ge "$deadline" ]; then
      log "visible windows:"
      program_windows | sed 's/^/    /' >&2
      fail "no window \"$1\""
    fi
    sleep 0.1
  done
}

# wait_no_window <exact name>
wait_no_window() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ -n "$(find_window "$1")" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the window \"$1\" did not go away"
    sleep 0.1
  done
}

# wait_menus <count>: that many open menus; Qt names their popup windows after the program.
open_menus() { program_windows | awk -F'\t' -v name="$(basename "$PROGRAM")" '$2 == name' | wc -l; }
wait_menus() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ "$(open_menus)" -eq "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "expected $1 open menus, found $(open_menus)"
    sleep 0.1
  done
}

# wait_main_window <title>: the main window with that title, focused for the keyboard.
wait_main_window() {
  MAIN="$(wait_window "$1")"
  focus "$MAIN"
}

focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

# click_editor: a click in the middle of the main window, where the current document is.
click_editor() {
  local width height
  eval "$(xdotool getwindowgeometry --shell "$MAIN")"
  width=$WIDTH
  height=$HEIGHT
  xdotool mousemove --window "$MAIN" $((width / 2)) $((height / 2 + 40)) click 1
}

# The keyboard goes to the focused window, as when a person types.
key() { xdotool key --clearmodifiers --delay 30 "$@"; }
type_text() { xdotool type --clearmodifiers --delay 30 -- "$1"; }

# --- checks ------------------------------------------------------------------------------------

# wait_for <description> <command...>: polls the command until it succeeds.
wait_for() {
  local what="$1" deadline=$((SECONDS + E2E_TIMEOUT))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
    sleep 0.1
  done
}

# file_is <path> <expected bytes>
file_is() { [ -f "$1" ] && [ "$(cat "$1"; printf x)" = "$2x" ]; }

expect_file() {
  local actual
  [ -f "$1" ] || fail "missing file $1"
  actual="$(cat "$1"; printf x)"
  actual="${actual%x}"
  [ "$actual" = "$2" ] || fail "$1 holds $(printf '%q' "$actual"), expected $(printf '%q' "$2")"
}

expect_prefix() {
  local actual
  [ -f "$1" ] || fail "missing file $1"
  actual="$(cat "$1"; printf x)"
  case "$actual" in
    "$2"*) ;;
    *) fail "$1 starts with $(printf '%q' "${actual:0:80}"), expected $(printf '%q' "$2")" ;;
  esac
}

main_title_is() { [ "$(xdotool getwindowname "$MAIN" 2>/dev/null)" = "$1" ]; }

# recent_paths_are <path...>: recent.set lists exactly these paths, in order, each with a date.
recent_paths_are() {
  local expected="" path
  for path in "$@"; do
    expected+="$path"$'\n'"[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]"$'\n'
  done
  expected="${expected%$'\n'}"
  [ -f "$APP/recent.set" ] || return 1
  local actual
  actual="$(cat "$APP/recent.set"; printf x)"
  # shellcheck disable=SC2053 # the expected text is a pattern: the dates vary
  [[ "${actual%x}" == $expected ]]
}

expect_title() {
  local actual
  actual="$(xdotool getwindowname "$MAIN")"
  [ "$actual" = "$1" ] || fail "window title is \"$actual\", expected \"$1\""
}

# --- screenshots -------------------------------------------------------------------------------

# screenshot <label>: the whole screen, kept as <artefacts>/<scenario>[-<label>].png.
screenshot() {
  [ -n "${ARTIFACTS:-}" ] && [ -n "${DISPLAY:-}" ] || return 0
  mkdir -p "$ARTIFACTS"
  local name="$SCENARIO"
  [ -z "${1:-}" ] || name="$SCENARIO-$1"
  import -display "$DISPLAY" -window root "$ARTIFACTS/$name.png" 2>/dev/null \
    || log "could not take the screenshot $name"
}

# mean_brightness <window id>: 0 (black) to 1 (white), from a grab of that window.
mean_brightness() {
  import -display "$DISPLAY" -window "$1" "$WORK/brightness.png" 2>/dev/null
  convert "$WORK/brightness.png" -colorspace Gray -format '%[fx:mean]' info:
}

# dark_pixels <window id>: the number of dark pixels in a grab of the window.
dark_pixels() {
  import -display "$DISPLAY" -window "$1" "$WORK/ink.png" 2>/dev/null
  convert "$WORK/ink.png" -colorspace Gray -threshold 50% -format '%[fx:round((1-mean)*w*h)]' info:
}

# settled_ink <window id>: the dark pixels once two grabs in a row agree (the window has painted).
# They may differ by a blinking text cursor: grabs taken as often as it blinks (a machine under load
# slows them down to that) could otherwise catch it on and off for ever.
settled_ink() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) previous="" current
  local cursor_ink=80
  while :; do
    current="$(dark_pixels "$1")"
    if [ -n "$previous" ] && [ $((current - previous)) -le "$cursor_ink" ] && [ $((previous - current)) -le "$cursor_ink" ]; then
      printf '%s\n' "$current"
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "the window did not settle"
    previous="$current"
    sleep 0.3
  done
}

# Settings files as the program writes them: sections of "#name count" and their values.
params_file() { printf '%s' "$1" >"$APP/params.set"; }

# The program dies at once (SIGKILL), as in a crash: nothing of it runs after.
kill_program() {
  local crashed="$PROGRAM_PID"
  kill -KILL "$crashed"
  wait_gone "$crashed" 5 || fail "the program survived SIGKILL"
  PROGRAM_PID=""
}

# Started again after a crash, the program offers the unsaved documents it kept: they are restored.
restore_unsaved_documents() {
  start_program
  local question
  question="$(wait_window "Restore unsaved documents")"
  screenshot question
  focus "$question"
  key Return
  wait_no_window "Restore unsaved documents"
}

# note.txt, holding "kept", is opened, " and more" typed at its end, and "Save as..." given target.
save_note_as() {
  printf 'kept' >"$DOCS/note.txt"
  start_program "$DOCS/note.txt"
  wait_main_window "$(title_for "note.txt")"
  click_editor
  key ctrl+End
  type_text " and more"
  key ctrl+shift+s
  answer_save_dialog "$1"
}

# The "Save a file" dialog, once it comes, is given path.
answer_save_dialog() {
  local dialog
  dialog="$(wait_window "Save a file")"
  focus "$dialog"
  type_text "$1"
  key Return
}

# The failed "Save as..." of save_note_as: the "Saving error" box is closed, the document keeps its
# name, and Ctrl+S writes its text where it came from.
close_saving_error_and_save_note() {
  local box
  box="$(wait_window "Saving error")"
  screenshot error
  focus "$box"
  key Return
  wait_no_window "Saving error"
  wait_no_window "Save a file"
  focus "$MAIN"
  expect_title "$(title_for "note.txt")"
  key ctrl+s
  wait_for "the text in note.txt" file_is "$DOCS/note.txt" "kept and more"
}
