#!/usr/bin/env python3
"""Times KWrite, and this editor's real window in the same run, on the edits nvk_undo_bench times:
replace all, its undo and redo, select all + Delete, its undo and redo, on the same text.

Usage: bench/kwrite-undo.py FILE [--rounds N] [--ours [LABEL=]PROGRAM]... [--term water]
                            [--replacement fire] [--pause S] [--shots DIR]
  FILE: the document, as nvk_undo_bench --write FILE --megabytes M writes it.
  --ours PROGRAM: also drives this editor (build-bench/bin/norvek-editor), round by round in turn
  with KWrite, and prints the ratios of the medians. Given more than once (with labels:
  --ours before=../base/build-bench/bin/norvek-editor --ours after=build-bench/bin/norvek-editor),
  it compares builds in the same run.
  --shots DIR: a screenshot after each step, to check that the steps did what they should.
Needs kwrite, Xvfb, xdotool and ImageMagick's import. Each program runs on an Xvfb display of its
own; keys go to it with xdotool, as a person types them.

A time runs from the key to the moment the program's process goes quiet: its CPU time (from
/proc/PID/stat, all threads) grows by less than a twentieth of the wall time for a second (a busy
process gets more than that even on a loaded machine; a blinking cursor less). The end is the last
moment it was busy, so the quiet wait itself is not counted. Each step gives the wall time and the
CPU time the process used until that moment: on a machine shared with other work the wall time
includes waiting for a core, the CPU time does not.

A program counts as open once a window titled with the file's name shows and the process has gone
quiet after it (the file read, built and painted, whether the program reads it before showing the
window, as KWrite does, or in the background, as this editor does). Each timed step must change the
screen: a step that changed nothing (a key lost while the program was not ready) stops the run with
an error instead of giving a time. Before each step the program is left alone for `--pause`
seconds (4) and must be quiet: what runs a few seconds after an edit (KWrite's swap file, this
editor's crash-recovery copy) is not counted in the next step.

Each program opens a copy of the file of its own, so that nothing it writes (this editor's autosave,
KWrite's swap file) reaches the original or a later run. KWrite matches case by default: this
editor is given the same option, and no autosave, in the settings beside a copy of the program;
nvk_undo_bench needs --match-case.
"""

import argparse
import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TICK = 1.0 / os.sysconf("SC_CLK_TCK")
ROWS = ("replace all", "undo of replace all", "redo of replace all",
        "delete all", "undo of delete all", "redo of delete all")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * TICK


def settle(pid, start, quiet=1.0, timeout=600.0):
    """Waits until the process has been quiet for `quiet` seconds; returns the seconds from start to
    the last moment it was busy, and its CPU time (seconds) at that moment."""
    last_busy = start
    busy_cpu = cpu_seconds(pid)
    window = []  # (wall, cpu) samples of the last `quiet` seconds
    while True:
        now = time.monotonic()
        cpu = cpu_seconds(pid)
        window.append((now, cpu))
        while window and now - window[0][0] > quiet:
            window.pop(0)
        if len(window) >= 2 and window[-1][1] > window[-2][1]:
            last_busy = now
            busy_cpu = cpu
        span = window[-1][0] - window[0][0]
        if now - start > quiet and span >= quiet * 0.9 and (window[-1][1] - window[0][1]) < span / 20:
            return last_busy - start, busy_cpu
        if now - start > timeout:
            raise RuntimeError(f"process {pid} did not settle")
        time.sleep(0.005)


class Program:
    """One program on its own Xvfb display."""

    name = ""

    def __init__(self, shots, pause):
        self.home = tempfile.mkdtemp(prefix="kwrite-undo.")
        self.shots = shots
        self.pause = pause
        self.step = 0
        self.last_step = 0.0
        self.app = None
        # The server picks a free display number and writes it to the pipe.
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=f":{number}")

    def copy(self, path):
        """A copy of the document of the program's own: nothing it saves (an autosave, a swap file)
        reaches the original or the other program."""
        documents = os.path.join(self.home, "documents")
        os.makedirs(documents)
        return shutil.copy2(path, documents)

    def launch(self, command, path, env=None):
        start = time.monotonic()
        self.app = subprocess.Popen(command, env=env or self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        self.window = self.wait_window(os.path.basename(path), timeout=600)
        shown = time.monotonic() - start
        self.opened = max(shown, settle(self.app.pid, start)[0])
        self.xdo("windowfocus", "--sync", self.window)
        self.last_step = time.monotonic()

    def xdo(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return result.stdout.strip()

    def windows(self, title):
        """Visible windows of the program whose title holds `title`."""
        found = []
        for window in self.xdo("search", "--onlyvisible", "--pid", str(self.app.pid), "--name", "").split():
            if title in self.xdo("getwindowname", window):
                found.append(window)
        return found

    def wait_window(self, title, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            if self.app.poll() is not None:
                raise RuntimeError(f"{self.name} ended (status {self.app.returncode})")
            found = self.windows(title)
            if found:
                return found[0]
            if time.monotonic() > deadline:
                raise RuntimeError(f"{self.name}: no window titled \"{title}\"")
            time.sleep(0.05)

    def wait_no_window(self, title, timeout=30):
        deadline = time.monotonic() + timeout
        while self.windows(title):
            if time.monotonic() > deadline:
                raise RuntimeError(f"{self.name}: the window \"{title}\" stays")
            time.sleep(0.05)

    def key(self, *keys):
        self.xdo("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.xdo("type", "--delay", "20", text)

    def screen(self):
        shot = subprocess.run(["import", "-window", "root", "png:-"], env=self.env, capture_output=True)
        return shot.stdout

    def idle(self):
        """Leaves the program alone until what an earlier step set off has run, and it is quiet."""
        rest = self.pause - (time.monotonic() - self.last_step)
        if rest > 0:
            time.sleep(rest)
        settle(self.app.pid, time.monotonic())

    def timed(self, label, *keys):
        self.idle()
        before = hashlib.sha1(self.screen()).digest()
        cpu = cpu_seconds(self.app.pid)
        start = time.monotonic()
        self.key(*keys)
        wall, busy_cpu = settle(self.app.pid, start)
        self.last_step = time.monotonic()
        after = self.screen()
        self.step += 1
        if self.shots:
            with open(f"{self.shots}/{self.name}-{self.step:02d}-{label.replace(' ', '-')}.png", "wb") as shot:
                shot.write(after)
        if hashlib.sha1(after).digest() == before:
            raise RuntimeError(f"{self.name}: \"{label}\" ({' '.join(keys)}) changed nothing on screen")
        return wall * 1000, (busy_cpu - cpu) * 1000

    def round(self, term, replacement):
        """One round of the six edits; the document ends as it began."""
        times = {}
        self.open_replace(term, replacement)
        times["replace all"] = self.timed("replace all", *self.replace_keys)
        self.close_replace()
        times["undo of replace all"] = self.timed("undo of replace all", "ctrl+z")
        times["redo of replace all"] = self.timed("redo of replace all", "ctrl+shift+z")
        self.timed("undo again", "ctrl+z")
        self.key("ctrl+a")
        times["delete all"] = self.timed("delete all", "Delete")
        times["undo of delete all"] = self.timed("undo of delete all", "ctrl+z")
        times["redo of delete all"] = self.timed("redo of delete all", "ctrl+shift+z")
        self.timed("undo again", "ctrl+z")
        # Undo selects what it brings back in KWrite: a click-free way to a plain cursor.
        self.key("ctrl+Home")
        return times

    def close(self):
        if self.app:
            self.app.kill()
            self.app.wait()
        self.xvfb.kill()
        self.xvfb.wait()
        shutil.rmtree(self.home, ignore_errors=True)


class KWrite(Program):
    name = "KWrite"
    replace_keys = ("alt+a",)  # "Replace All"

    def __init__(self, path, shots, pause):
        super().__init__(shots, pause)
        path = self.copy(path)
        self.launch(["kwrite", path], path)

    def open_replace(self, term, replacement):
        # The replace bar: the term, Tab, the replacement.
        self.key("ctrl+r")
        self.idle()
        self.key("ctrl+a")
        self.type(term)
        self.key("Tab")
        self.key("ctrl+a")
        self.type(replacement)

    def close_replace(self):
        self.key("Escape")  # back to the text, where Ctrl+Z undoes


class Norvek(Program):
    replace_keys = ("space",)  # on "Replace all", which has the focus

    def __init__(self, name, program, path, shots, pause):
        super().__init__(shots, pause)
        self.name = name
        path = self.copy(path)
        # A copy of the program with its resources, so that its settings (beside it) are its own:
        # no autosave (a save of megabytes in the middle of a step), and matching case as KWrite.
        app = os.path.join(self.home, "app")
        os.makedirs(app)
        shutil.copy2(program, app)
        shutil.copytree(os.path.join(os.path.dirname(program), "resources"), os.path.join(app, "resources"))
        with open(os.path.join(app, "params.set"), "w") as settings:
            settings.write("#version 1\n9.8\n#autosave 1\n0\n")
        with open(os.path.join(app, "extra.set"), "w") as settings:
            settings.write("searchMatchCase=true\n")
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(self.env, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="0", NO_AT_BRIDGE="1")
        self.launch([os.path.join(app, os.path.basename(program)), path], path, env)

    def open_replace(self, term, replacement):
        self.key("ctrl+f")
        dialog = self.wait_window("Search & replace")
        self.xdo("windowfocus", "--sync", dialog)
        self.key("ctrl+a")
        self.type(term)
        # From the search field back to the replacement field: the options, Close, the minimum
        # length, Replace all, Replace; then forward to "Replace all".
        self.key(*["shift+Tab"] * 7)
        self.key("ctrl+a")
        self.type(replacement)
        self.key("Tab", "Tab")

    def close_replace(self):
        self.key("Escape")
        self.wait_no_window("Search & replace")
        self.xdo("windowfocus", "--sync", self.window)


def medians(samples):
    """Median wall and CPU milliseconds of (wall, cpu) samples."""
    return statistics.median(w for w, _ in samples), statistics.median(c for _, c in samples)


def table(title, rows):
    print(f"{title:<30} {'wall (ms)':>10} {'CPU (ms)':>10} {'n':>4}")
    for name in ROWS:
        wall, cpu = medians(rows[name])
        print(f"{name:<30} {wall:10.0f} {cpu:10.0f} {len(rows[name]):4d}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--ours", action="append", default=[],
                        help="[LABEL=]PROGRAM: this editor's program, timed in turn with KWrite")
    parser.add_argument("--term", default="water")
    parser.add_argument("--replacement", default="fire")
    parser.add_argument("--pause", type=float, default=4.0, help="seconds between steps")
    parser.add_argument("--shots", help="a folder for a screenshot after each step, to check the steps")
    args = parser.parse_args()

    path = os.path.abspath(args.file)
    programs = []
    try:
        programs.append(KWrite(path, args.shots, args.pause))
        for given in args.ours:
            label, _, program = given.rpartition("=")
            name = label or ("ours" if len(args.ours) == 1 else os.path.basename(program))
            programs.append(Norvek(name, os.path.abspath(program), path, args.shots, args.pause))
        rows = {program.name: {name: [] for name in ROWS} for program in programs}
        for program in programs:
            print(f"{program.name}: open, settled: {program.opened * 1000:.0f} ms", file=sys.stderr)
        for _ in range(args.rounds):
            for program in programs:
                times = program.round(args.term, args.replacement)
                for name, sample in times.items():
                    rows[program.name][name].append(sample)
                print(f"{program.name} round (wall, CPU ms):",
                      {k: (round(w), round(c)) for k, (w, c) in times.items()}, file=sys.stderr)
    finally:
        for program in programs:
            program.close()

    base = os.path.basename(args.file)
    table(f"KWrite {base}:", rows["KWrite"])
    for program in programs[1:]:
        table(f"{program.name} {base}:", rows[program.name])
    for program in programs[1:]:
        print(f"{program.name + ' / KWrite':<30} {'wall':>10} {'CPU':>10}")
        for name in ROWS:
            ours, theirs = medians(rows[program.name][name]), medians(rows["KWrite"][name])
            print(f"{name:<30} {ours[0] / theirs[0]:10.2f} {ours[1] / max(theirs[1], 1):10.2f}")


if __name__ == "__main__":
    main()
