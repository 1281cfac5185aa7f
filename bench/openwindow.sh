#!/bin/bash
# Opening a file in a real window (Xvfb), as a person sees it: how long until the window is on
# screen, until it answers (its File menu opens, ours only), and until it has settled (the
# program's CPU time stopped growing: the document is complete and painted). Any program can be
# measured, so that peers are compared in the same run:
#   bench/openwindow.sh [--runs N] [--menu] PROGRAM FILE...
# e.g. bench/openwindow.sh --menu build-bench/bin/norvek-editor /tmp/10mb.txt
#      bench/openwindow.sh kwrite /tmp/10mb.txt
# Prints one line per file: medians in milliseconds from the start of the program.
set -euo pipefail

runs=5
menu=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --menu) menu=1; shift ;;
    *) break ;;
  esac
done
# shellcheck source=bench/window.sh
source "$(dirname "$0")/window.sh"
window_setup openwindow "$1"
shift

now_ms() { echo $(($(date +%s%N) / 1000000)); }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR ? a[int((NR + 1) / 2)] : "-") }'; }

# One opening: "window answered settled" in milliseconds.
open_once() {
  local file="$1" start window="" answered="-" settled last ticks previous id
  window_start "$work/home" "$file"
  start=$started_ms
  local name
  name="$(basename "$file")"
  until [ -n "$window" ]; do
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
      case "$(xdotool getwindowname "$id" 2>/dev/null)" in *"$name"*) window=$id ;; esac
    done
    [ -n "$window" ] || sleep 0.01
  done
  local shown=$(($(now_ms) - start))
  if [ "$menu" = 1 ]; then
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool key --window "$window" alt+f
    # A menu is a window of its own, named after the program.
    until [ "$answered" != "-" ]; do
      for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" != "$(basename "$run")" ] || answered=$(($(now_ms) - start))
      done
      [ "$answered" != "-" ] || sleep 0.01
    done
    xdotool key Escape
  fi
  # Settled: the CPU time has not grown for 500 ms; the time is when it last grew.
  previous=$(cpu_ticks "$pid")
  last=$(now_ms)
  while [ $(($(now_ms) - last)) -lt 500 ]; do
    sleep 0.02
    ticks=$(cpu_ticks "$pid")
    if [ "$ticks" != "$previous" ]; then
      previous=$ticks
      last=$(now_ms)
    fi
  done
  settled=$((last - start))
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  echo "$shown $answered $settled"
}

printf '%-28s %8s %10s %10s  (%s, median of %s)\n' file "shown" "answers" "settled" "$(basename "$program")" "$runs"
for file in "$@"; do
  : >"$work/samples"
  for _ in $(seq "$runs"); do open_once "$file" >>"$work/samples"; done
  printf '%-28s %8s %10s %10s\n' "$(basename "$file")" \
    "$(cut -d' ' -f1 "$work/samples" | median)" "$(cut -d' ' -f2 "$work/samples" | median)" \
    "$(cut -d' ' -f3 "$work/samples" | median)"
done
