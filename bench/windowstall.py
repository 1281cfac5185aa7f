#!/usr/bin/env python3
"""How long a real window stops answering while it works: KWrite and this editor in the same run,
on the same file, through the everyday actions on a large document.

Usage: bench/windowstall.py FILE [--ours [LABEL=]PROGRAM]... [--no-kwrite] [--rounds N]
                            [--meter build-bench/bin/nvk_stall_meter] [--pause S] [--shots DIR]
  FILE: the document (nvk_undo_bench --write FILE --megabytes M makes prose of M MiB); one size a
  run, so that a quick look at 10 MiB does not wait for 50.
  --ours: this editor's program (default build-bench/bin/norvek-editor); given more than once,
  with labels (--ours before=/tmp/old/norvek-editor --ours after=build-bench/bin/norvek-editor),
  builds are compared in the same run. --no-kwrite leaves KWrite out.

Rows, in this order on the same document: open; Ctrl+A; Ctrl+C (of all); Ctrl+End then Ctrl+V of
that copy; Ctrl+S; Ctrl+F (then closed); replace all of --term by --replacement (matching case, as
KWrite does by default); its undo; its redo. The paste is undone after the save (untimed), so that
the search and the replacements run on the file's own text.

Three figures a row: *wall*, from the key to the last moment the process was busy; *CPU*, the
processor time it used until then (all threads); *stall*, the longest time its window did not
answer a _NET_WM_PING sent every 20 ms by nvk_stall_meter (what a person feels as a frozen window;
for the opening, from the moment the window shows: KWrite shows its window once the file is read).
The programs, their displays and the quiet wait are those of kwrite-undo.py.
"""

import argparse
import importlib.util
import os
import statistics
import subprocess
import sys
import time

_spec = importlib.util.spec_from_file_location("kwrite_undo", os.path.join(os.path.dirname(__file__), "kwrite-undo.py"))
kwrite_undo = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(kwrite_undo)

ROWS = ("open", "Ctrl+A", "Ctrl+C after Ctrl+A", "Ctrl+End, Ctrl+V", "Ctrl+S", "Ctrl+F",
        "replace all", "its undo", "its redo")


class Metered:
    """A program whose window is pinged while each step runs."""

    meter_program = "nvk_stall_meter"

    def launch(self, command, path, env=None):
        start = time.monotonic()
        self.app = subprocess.Popen(command, env=env or self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        self.window = self.wait_window(os.path.basename(path), timeout=600)
        self.meter = subprocess.Popen([self.meter_program, self.window], env=self.env, text=True,
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.command("start")
        wall, cpu = kwrite_undo.settle(self.app.pid, start)
        self.open_row = (wall * 1000, cpu * 1000, self.stall())
        self.xdo("windowfocus", "--sync", self.window)
        self.last_step = time.monotonic()

    def command(self, line):
        self.meter.stdin.write(line + "\n")
        self.meter.stdin.flush()

    def stall(self):
        self.command("stop")
        return float(self.meter.stdout.readline().split()[0])

    def metered(self, label, *keys, changes=True):
        """(wall, CPU, stall) of keys, in ms; a step that should change the screen must."""
        self.idle()
        before = self.screen() if changes else None
        cpu = kwrite_undo.cpu_seconds(self.app.pid)
        start = time.monotonic()
        self.command("start")
        self.key(*keys)
        wall, busy_cpu = kwrite_undo.settle(self.app.pid, start)
        stall = self.stall()
        self.last_step = time.monotonic()
        if changes or self.shots:
            after = self.screen()
            self.step += 1
            if self.shots:
                with open(f"{self.shots}/{self.name}-{self.step:02d}-{label.replace(' ', '-')}.png", "wb") as shot:
                    shot.write(after)
            if changes and after == before:
                raise RuntimeError(f"{self.name}: \"{label}\" ({' '.join(keys)}) changed nothing on screen")
        return wall * 1000, (busy_cpu - cpu) * 1000, stall

    def settled_keys(self, *keys):
        """Keys that are not timed, and what they set off."""
        self.idle()
        self.key(*keys)
        self.last_step = time.monotonic()
        self.idle()

    def actions(self, term, replacement):
        times = {"open": self.open_row}
        times["Ctrl+A"] = self.metered("select all", "ctrl+a")
        times["Ctrl+C after Ctrl+A"] = self.metered("copy", "ctrl+c", changes=False)
        times["Ctrl+End, Ctrl+V"] = self.metered("paste", "ctrl+End", "ctrl+v")
        times["Ctrl+S"] = self.metered("save", "ctrl+s")
        self.settled_keys("ctrl+z")  # the paste taken back
        self.settled_keys("ctrl+Home")
        times["Ctrl+F"] = self.metered("search", "ctrl+f")
        self.close_search()
        self.open_replace(term, replacement)
        times["replace all"] = self.metered("replace all", *self.replace_keys)
        self.close_replace()
        times["its undo"] = self.metered("undo", "ctrl+z")
        times["its redo"] = self.metered("redo", "ctrl+shift+z")
        return times

    def close(self):
        if getattr(self, "meter", None):
            self.meter.kill()
            self.meter.wait()
        super().close()


class KWrite(Metered, kwrite_undo.KWrite):
    def close_search(self):
        self.settled_keys("Escape")


class Norvek(Metered, kwrite_undo.Norvek):
    def close_search(self):
        self.wait_window("Search & replace")
        self.key("Escape")
        self.wait_no_window("Search & replace")
        self.xdo("windowfocus", "--sync", self.window)


def program_makers(args, kwrite, ours):
    """The programs of a run, each named with what starts it: KWrite (kwrite()) unless --no-kwrite,
    then every --ours given as PATH or LABEL=PATH (ours(name, path))."""
    makers = []
    if not args.no_kwrite:
        makers.append(("KWrite", kwrite))
    given = args.ours or ["build-bench/bin/norvek-editor"]
    for one in given:
        label, _, program = one.rpartition("=")
        name = label or ("ours" if len(given) == 1 else os.path.basename(program))
        makers.append((name, lambda name=name, program=os.path.abspath(program): ours(name, program)))
    return makers


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--ours", action="append", help="[LABEL=]PROGRAM, this editor's program")
    parser.add_argument("--no-kwrite", action="store_true")
    parser.add_argument("--meter", default="build-bench/bin/nvk_stall_meter")
    parser.add_argument("--rounds", type=int, default=1, help="each a fresh start of both programs")
    parser.add_argument("--term", default="the")
    parser.add_argument("--replacement", default="THE")
    parser.add_argument("--pause", type=float, default=4.0, help="seconds between steps")
    parser.add_argument("--shots", help="a folder for a screenshot after each step")
    args = parser.parse_args()

    Metered.meter_program = os.path.abspath(args.meter)
    path = os.path.abspath(args.file)
    makers = program_makers(args, lambda: KWrite(path, args.shots, args.pause),
                            lambda name, program: Norvek(name, program, path, args.shots, args.pause))
    samples = {name: {row: [] for row in ROWS} for name, _ in makers}
    for _ in range(args.rounds):
        for name, make in makers:
            program = None
            try:
                program = make()
                for row, sample in program.actions(args.term, args.replacement).items():
                    samples[name][row].append(sample)
                    print(f"{name} {row}: wall {sample[0]:.0f}, CPU {sample[1]:.0f}, stall {sample[2]:.0f} ms",
                          file=sys.stderr)
            finally:
                if program:
                    program.close()

    header = f"{os.path.basename(args.file)}, ms"
    print(f"| {header} | " + " | ".join(f"{name} wall / CPU / stall" for name, _ in makers) + " |")
    print("|---|" + "---|" * len(makers))
    for row in ROWS:
        cells = []
        for name, _ in makers:
            taken = samples[name][row]
            cells.append(" / ".join(f"{statistics.median(s[i] for s in taken):,.0f}" for i in range(3)))
        print(f"| {row} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
