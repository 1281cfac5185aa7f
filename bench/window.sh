# Shared by the benchmarks that drive a real window (openwindow.sh, windowkeys.sh); sourced, not run.
# After `window_setup NAME PROGRAM`: $program is PROGRAM (a bare name looked up in PATH: "kwrite"
# is not a file of the current folder, even where that folder, the repository's root, has a
# "resources" folder beside it), $work a folder removed at exit, DISPLAY an Xvfb of its own, and
# $pid, once set by the caller, the program killed at exit.

window_setup() {
  program="$(command -v "$2" || printf '%s' "$2")"
  work="$(mktemp -d "/tmp/nvk-$1.XXXXXX")"
  xvfb=""
  pid=""
  trap window_finish EXIT
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/displayfd" >/dev/null 2>&1 &
  xvfb=$!
  local number
  read -r -t 20 number <"$work/displayfd"
  export DISPLAY=":$number"
}

window_finish() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}

# Prints what to run for $program with HOME at home: a program of this project keeps its settings
# and recovery copies beside itself, so a copy of it runs from a folder of its own in home, with its
# resources, and no run finds what another left.
window_program_in() {
  local home="$1"
  if [ -d "$(dirname "$program")/resources" ]; then
    mkdir -p "$home/app"
    cp "$program" "$home/app/" && cp -rL "$(dirname "$program")/resources" "$home/app/"
    printf '%s' "$home/app/$(basename "$program")"
  else
    printf '%s' "$program"
  fi
}

# Starts $program on file with a fresh home (settings, runtime folder) under home; sets $pid, $run
# (what was run) and $started_ms (the moment it was started, after the copying).
window_start() {
  local home="$1" file="$2"
  rm -rf "$home" && mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
  run="$(window_program_in "$home")"
  started_ms=$(($(date +%s%N) / 1000000))
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
    QT_ACCESSIBILITY=0 NO_AT_BRIDGE=1 "$run" "$file" >/dev/null 2>&1 &
  pid=$!
}
