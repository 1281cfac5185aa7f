#!/usr/bin/env python3
"""Copy and paste of a large text in real windows, KWrite and this editor in the same run, with the
stall meter of windowstall.py; and the crash-recovery copy of a never-saved document.

Usage: bench/pastestall.py FILE COPIED [--ours [LABEL=]PROGRAM]... [--no-kwrite] [--rounds N]
                           [--meter build-bench/bin/nvk_stall_meter] [--pause S] [--after S]
  FILE: the document opened; COPIED: the text another program (xclip) offers on the clipboard.

Rows, in this order: Ctrl+C after Ctrl+A in FILE; Ctrl+End then Ctrl+V of that copy; Ctrl+N then
Ctrl+V of COPIED, offered by xclip as text only (a new tab here, a new window in KWrite); one key
typed in that never-saved document, then --after seconds (5) of watching, which take in the copy
this editor keeps for crash recovery three seconds after an edit. Figures as in windowstall.py:
wall / CPU / stall in ms (for the last row, wall is the watch).
"""

import argparse
import importlib.util
import os
import statistics
import subprocess
import sys
import time

_here = os.path.dirname(__file__)
_spec = importlib.util.spec_from_file_location("windowstall", os.path.join(_here, "windowstall.py"))
windowstall = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(windowstall)
kwrite_undo = windowstall.kwrite_undo

ROWS = ("Ctrl+C after Ctrl+A", "Ctrl+End, Ctrl+V", "Ctrl+N, Ctrl+V of another program's text",
        "a key in it, then the recovery copy")


class Rows:
    def rows(self, copied, after):
        times = {}
        self.settled_keys("ctrl+a")
        times[ROWS[0]] = self.metered("copy", "ctrl+c", changes=False)
        times[ROWS[1]] = self.metered("paste", "ctrl+End", "ctrl+v")
        # xclip reads the file, then offers it from the background until another program copies.
        subprocess.run(["xclip", "-selection", "clipboard", "-i", copied], env=self.env, check=True)
        self.new_document()
        times[ROWS[2]] = self.metered("paste of another program's text", "ctrl+v")
        times[ROWS[3]] = self.key_then_watch(after)
        return times

    def key_then_watch(self, seconds):
        self.idle()
        cpu = kwrite_undo.cpu_seconds(self.app.pid)
        self.command("start")
        self.key("x")
        time.sleep(seconds)
        stall = self.stall()
        self.last_step = time.monotonic()
        return seconds * 1000, (kwrite_undo.cpu_seconds(self.app.pid) - cpu) * 1000, stall


class KWrite(Rows, windowstall.KWrite):
    def new_document(self):
        # A window of its own: the meter follows it.
        self.settled_keys("ctrl+n")
        self.window = self.wait_window("Untitled")
        self.meter.kill()
        self.meter.wait()
        self.meter = subprocess.Popen([self.meter_program, self.window], env=self.env, text=True,
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.xdo("windowfocus", "--sync", self.window)


class Norvek(Rows, windowstall.Norvek):
    def new_document(self):
        self.settled_keys("ctrl+n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("copied")
    parser.add_argument("--ours", action="append", help="[LABEL=]PROGRAM, this editor's program")
    parser.add_argument("--no-kwrite", action="store_true")
    parser.add_argument("--meter", default="build-bench/bin/nvk_stall_meter")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--pause", type=float, default=4.0, help="seconds between steps")
    parser.add_argument("--after", type=float, default=5.0, help="seconds watched after the key")
    args = parser.parse_args()

    windowstall.Metered.meter_program = os.path.abspath(args.meter)
    path = os.path.abspath(args.file)
    copied = os.path.abspath(args.copied)
    makers = windowstall.program_makers(args, lambda: KWrite(path, None, args.pause),
                                        lambda name, program: Norvek(name, program, path, None, args.pause))
    samples = {name: {row: [] for row in ROWS} for name, _ in makers}
    for _ in range(args.rounds):
        for name, make in makers:
            program = None
            try:
                program = make()
                for row, sample in program.rows(copied, args.after).items():
                    samples[name][row].append(sample)
                    print(f"{name} {row}: wall {sample[0]:.0f}, CPU {sample[1]:.0f}, stall {sample[2]:.0f} ms",
                          file=sys.stderr)
            finally:
                if program:
                    program.close()

    print(f"| {os.path.basename(args.file)}, ms | " +
          " | ".join(f"{name} wall / CPU / stall" for name, _ in makers) + " |")
    print("|---|" + "---|" * len(makers))
    for row in ROWS:
        cells = []
        for name, _ in makers:
            taken = samples[name][row]
            cells.append(" / ".join(f"{statistics.median(s[i] for s in taken):,.0f}" for i in range(3))
                         if taken else "")
        print(f"| {row} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
