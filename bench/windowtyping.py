#!/usr/bin/env python3
"""What one keystroke costs in a real window: KWrite and this editor in the same run, on the same
file, letters typed one at a time at the end (or the start) of the document.

Usage: bench/windowtyping.py FILE [--ours [LABEL=]PROGRAM]... [--no-kwrite] [--keys N]
                             [--at end|start] [--rounds N] [--meter build-bench/bin/nvk_stall_meter]
                             [--pause S] [--shots DIR]
  Made for a file of one long line without a break opportunity and without a line end (Ctrl+End
  must land on that line), such as
  python3 -c "import random, sys; sys.stdout.write(''.join(random.choices('0123456789abcdef', k=10**6)))"
  KWrite opens a line over its limit (10,000 characters) read-only, cut into lines of that length,
  so it runs with its limit raised above the file's size (in a kwriterc of its own): both then
  edit the same single line.

Each key is metered as windowstall.py meters its rows: *wall*, from the key to the last moment the
process was busy; *CPU*, the processor time it used until then (all threads); *stall*, the longest
time its window did not answer a _NET_WM_PING sent every 20 ms. Printed: the median and the largest
of each over the keys of all rounds.
"""

import argparse
import importlib.util
import os
import statistics
import sys


def _load(name, file):
    spec = importlib.util.spec_from_file_location(name, os.path.join(os.path.dirname(__file__), file))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


windowstall = _load("windowstall", "windowstall.py")
kwrite_undo = windowstall.kwrite_undo


class KWrite(windowstall.KWrite):
    def __init__(self, path, shots, pause):
        kwrite_undo.Program.__init__(self, shots, pause)
        config = os.path.join(self.home, "config")
        os.makedirs(config)
        with open(os.path.join(config, "kwriterc"), "w") as settings:
            settings.write(f"[KTextEditor Document]\nLine Length Limit={os.path.getsize(path) + 1}\n")
        self.env = dict(self.env, XDG_CONFIG_HOME=config)
        path = self.copy(path)
        self.launch(["kwrite", path], path)


def typing(program, keys, at):
    program.settled_keys("ctrl+End" if at == "end" else "ctrl+Home")
    return [program.metered(f"key {i + 1}", "x") for i in range(keys)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--ours", action="append", help="[LABEL=]PROGRAM, this editor's program")
    parser.add_argument("--no-kwrite", action="store_true")
    parser.add_argument("--meter", default="build-bench/bin/nvk_stall_meter")
    parser.add_argument("--keys", type=int, default=10)
    parser.add_argument("--at", choices=("end", "start"), default="end")
    parser.add_argument("--rounds", type=int, default=1, help="each a fresh start of every program")
    parser.add_argument("--pause", type=float, default=1.0, help="seconds between keys")
    parser.add_argument("--shots", help="a folder for a screenshot after each key")
    args = parser.parse_args()

    windowstall.Metered.meter_program = os.path.abspath(args.meter)
    path = os.path.abspath(args.file)
    makers = windowstall.program_makers(
        args, lambda: KWrite(path, args.shots, args.pause),
        lambda name, program: windowstall.Norvek(name, program, path, args.shots, args.pause))
    samples = {name: [] for name, _ in makers}
    for _ in range(args.rounds):
        for name, make in makers:
            program = None
            try:
                program = make()
                for sample in typing(program, args.keys, args.at):
                    samples[name].append(sample)
                    print(f"{name}: wall {sample[0]:.0f}, CPU {sample[1]:.0f}, stall {sample[2]:.0f} ms",
                          file=sys.stderr)
            finally:
                if program:
                    program.close()

    print(f"| {os.path.basename(args.file)}, a key at the {args.at}, ms | wall median / largest "
          f"| CPU median / largest | stall median / largest |")
    print("|---|---|---|---|")
    for name, _ in makers:
        taken = samples[name]
        cells = [f"{statistics.median(s[i] for s in taken):,.0f} / {max(s[i] for s in taken):,.0f}" for i in range(3)]
        print(f"| {name} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
