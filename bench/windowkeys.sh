#!/bin/bash
# Keys typed in a real window (Xvfb), as a person types them, and what each group of keys costs:
# the program's CPU time (all threads) until it has been quiet for a second, and the wall time to
# the last moment it was busy. Any program can be measured, so that peers are compared in the
# same run. The file is copied first, so the original is never changed.
#   bench/windowkeys.sh PROGRAM FILE LABEL:KEYS...
# KEYS are xdotool key names separated by spaces; type=TEXT types TEXT. For example:
#   bench/windowkeys.sh build-bench/bin/norvek-editor /tmp/50mb.txt "select all:ctrl+a" "copy:ctrl+c" \
#       "to the end:ctrl+End" "paste:ctrl+v"
#   bench/windowkeys.sh build-bench/bin/norvek-editor /tmp/50mb.txt "search:ctrl+f" "first letters:type=wa" \
#       "t:type=t" "e:type=e" "back:BackSpace"
# Prints one line per group. The CPU time is the reliable figure on a shared machine; the wall time
# also counts waiting for a core, and a blinking cursor can stretch it.
set -euo pipefail

file="$2"
# shellcheck source=bench/window.sh
source "$(dirname "$0")/window.sh"
window_setup windowkeys "$1"
shift 2

cp "$file" "$work/$(basename "$file")"
window_start "$work/home" "$work/$(basename "$file")"

now_ns() { date +%s%N; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
ticks_per_second=$(getconf CLK_TCK)
# Waits until the CPU time has not grown for a second; prints "wall ms, CPU ms" since start, c0.
quiet() {
  local start=$1 c0=$2 previous last ticks
  previous=$(cpu_ticks)
  last=$(now_ns)
  while [ $((($(now_ns) - last) / 1000000)) -lt 1000 ]; do
    sleep 0.02
    ticks=$(cpu_ticks)
    if [ "$ticks" != "$previous" ]; then
      previous=$ticks
      last=$(now_ns)
    fi
  done
  echo "$(((last - start) / 1000000)) $(((previous - c0) * 1000 / ticks_per_second))"
}

name="$(basename "$file")"
window=""
until [ -n "$window" ]; do
  kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window showed" >&2; exit 1; }
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    case "$(xdotool getwindowname "$id" 2>/dev/null)" in *"$name"*) window=$id ;; esac
  done
  [ -n "$window" ] || sleep 0.02
done
quiet "$(now_ns)" "$(cpu_ticks)" >/dev/null # the file read and painted
xdotool windowfocus "$window"
sleep 0.5

printf '%-28s %10s %10s  (%s, %s)\n' "keys" "wall (ms)" "CPU (ms)" "$(basename "$program")" "$name"
for group in "$@"; do
  label="${group%%:*}"
  start=$(now_ns)
  c0=$(cpu_ticks)
  for key in ${group#*:}; do
    case "$key" in
      type=*) xdotool type --delay 30 -- "${key#type=}" ;;
      *) xdotool key --delay 30 "$key" ;;
    esac
  done
  read -r wall cpu < <(quiet "$start" "$c0")
  printf '%-28s %10s %10s\n' "$label" "$wall" "$cpu"
  [ -z "${NVK_SHOT:-}" ] || import -window root "$NVK_SHOT-$label.png"
done
