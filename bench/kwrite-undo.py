#!/usr/bin/env python3
"""Times KWrite on the edits nvk_undo_bench times, on the same text, so that the two give a ratio
from one run: replace all, its undo and redo, select all + Delete, its undo and redo.

Usage: bench/kwrite-undo.py FILE [--rounds N] [--term water] [--replacement fire]
  FILE: the document, as nvk_undo_bench --write FILE --megabytes M writes it.
Needs kwrite, Xvfb and xdotool. KWrite runs on its own Xvfb display; keys go to it with xdotool.

A time runs from the key to the moment KWrite's process goes quiet: its CPU time (from
/proc/PID/stat) grows by less than a twentieth of the wall time for a second (a busy process
gets more than that even on a loaded machine; a blinking cursor less). The end is the last moment
it was busy, so the quiet wait itself is not counted. A swap file left by an earlier run is
removed first, so that KWrite opens the file without asking about recovery. KWrite matches case by
default; run nvk_undo_bench with --match-case for the same replacements.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

TICK = 1.0 / os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * TICK


def settle(pid, start, quiet=1.0, timeout=600.0):
    """Waits until the process has been quiet for `quiet` seconds; returns seconds from start to
    the last moment it was busy."""
    last_busy = start
    window = []  # (wall, cpu) samples of the last `quiet` seconds
    while True:
        now = time.monotonic()
        cpu = cpu_seconds(pid)
        window.append((now, cpu))
        while window and now - window[0][0] > quiet:
            window.pop(0)
        if len(window) >= 2 and window[-1][1] > window[-2][1]:
            last_busy = now
        span = window[-1][0] - window[0][0]
        if now - start > quiet and span >= quiet * 0.9 and (window[-1][1] - window[0][1]) < span / 20:
            return last_busy - start
        if now - start > timeout:
            raise RuntimeError("KWrite did not settle")
        time.sleep(0.005)


class KWrite:
    def __init__(self, path, display, shots):
        self.shots = shots
        self.step = 0
        self.env = dict(os.environ, DISPLAY=display)
        self.xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        swap = os.path.join(os.path.dirname(path), "." + os.path.basename(path) + ".kate-swp")
        if os.path.exists(swap):
            os.remove(swap)
        start = time.monotonic()
        self.app = subprocess.Popen(["kwrite", path], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        name = os.path.basename(path)
        while not self.xdo("search", "--name", name):
            time.sleep(0.05)
        self.window = self.xdo("search", "--name", name).split()[0]
        self.opened = settle(self.app.pid, start)
        self.xdo("windowfocus", "--sync", self.window)

    def xdo(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return result.stdout.strip()

    def key(self, *keys):
        self.xdo("key", "--clearmodifiers", *keys)

    def timed(self, *keys):
        start = time.monotonic()
        self.key(*keys)
        elapsed = settle(self.app.pid, start) * 1000
        if self.shots:
            self.step += 1
            subprocess.run(["import", "-window", "root", f"{self.shots}/{self.step:02d}-{'-'.join(keys)}.png"],
                           env=self.env)
        return elapsed

    def idle(self):
        settle(self.app.pid, time.monotonic())

    def close(self):
        self.app.kill()
        self.app.wait()
        self.xvfb.kill()
        self.xvfb.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--term", default="water")
    parser.add_argument("--replacement", default="fire")
    parser.add_argument("--display", default=":93")
    parser.add_argument("--shots", help="a folder for a screenshot after each step, to check the steps")
    args = parser.parse_args()

    rows = {name: [] for name in ("replace all", "undo of replace all", "redo of replace all",
                                  "delete all", "undo of delete all", "redo of delete all")}
    kwrite = KWrite(os.path.abspath(args.file), args.display, args.shots)
    try:
        print(f"open, settled: {kwrite.opened * 1000:.0f} ms", file=sys.stderr)
        for _ in range(args.rounds):
            # The replace bar: the term, the replacement, then "Replace All" (Alt+A).
            kwrite.key("ctrl+r")
            kwrite.idle()
            kwrite.key("ctrl+a")
            kwrite.xdo("type", "--delay", "20", args.term)
            kwrite.key("Tab")
            kwrite.key("ctrl+a")
            kwrite.xdo("type", "--delay", "20", args.replacement)
            kwrite.idle()
            rows["replace all"].append(kwrite.timed("alt+a"))
            kwrite.key("Escape")  # back to the text, where Ctrl+Z undoes
            kwrite.idle()
            rows["undo of replace all"].append(kwrite.timed("ctrl+z"))
            rows["redo of replace all"].append(kwrite.timed("ctrl+shift+z"))
            kwrite.timed("ctrl+z")

            kwrite.key("ctrl+a")
            kwrite.idle()
            rows["delete all"].append(kwrite.timed("Delete"))
            rows["undo of delete all"].append(kwrite.timed("ctrl+z"))
            rows["redo of delete all"].append(kwrite.timed("ctrl+shift+z"))
            kwrite.timed("ctrl+z")
            print("round:", {k: round(v[-1]) for k, v in rows.items()}, file=sys.stderr)
    finally:
        kwrite.close()

    print(f"{'KWrite ' + os.path.basename(args.file) + ':':<30} {'median (ms)':>12} {'n':>4}")
    for name, times in rows.items():
        print(f"{name:<30} {statistics.median(times):12.0f} {len(times):4d}")


if __name__ == "__main__":
    main()
