#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time and peak memory of velmor against a minimal Qt Widgets program.

The programs are started in turn, in the same run, with the shown-probe plugin loaded: it
notes when the first window is exposed and then closes it. Reported per program: the median
wall time from the start of the process to the first shown window, and the median peak
resident set size; then velmor's ratios to the minimal program (an empty window), to the
minimal program with a text field and a button (what drawing text and taking input cost), and
to the minimal program with velmor's 21 controls in plain Qt (what velmor adds on top).

    measure_startup.py BUILD_DIR [--runs 30] [--platform offscreen] [--callgrind]

--callgrind counts instead, once per program under valgrind's callgrind, the instructions
executed from the start of the process to its end (the probe ends it at the first shown
window): a figure that the load of a shared machine does not blur.

Use --platform xcb under a display (for example inside xvfb-run) to include a real window
system.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def instructions(program, plugin_dir, platform):
    """Instructions executed by one run of `program`, counted by callgrind."""
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ)
        env.update(
            QT_QPA_PLATFORM=platform,
            QT_PLUGIN_PATH=plugin_dir,
            QT_QPA_GENERIC_PLUGINS="velmorshownprobe:" + os.path.join(scratch, "shown"),
        )
        out = os.path.join(scratch, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, program], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(out) as f:
            for line in f:
                if line.startswith("totals:"):
                    return int(line.split()[1])
    sys.exit(f"{program}: callgrind wrote no totals")


def run_once(program, plugin_dir, platform):
    with tempfile.TemporaryDirectory() as scratch:
        stamp = os.path.join(scratch, "shown")
        env = dict(os.environ)
        env.update(
            QT_QPA_PLATFORM=platform,
            QT_PLUGIN_PATH=plugin_dir,
            QT_QPA_GENERIC_PLUGINS="velmorshownprobe:" + stamp,
        )
        start = time.monotonic_ns()  # CLOCK_MONOTONIC, as the probe reads it
        child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            sys.exit(f"{program} ended with {child.returncode}")
        with open(stamp) as f:
            shown = int(f.read())
        return (shown - start) / 1e6, usage.ru_maxrss  # milliseconds, KiB


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--platform", default="offscreen")
    parser.add_argument("--callgrind", action="store_true")
    args = parser.parse_args()

    programs = {
        "minimal": os.path.join(args.build_dir, "bench", "startup", "minimal_window"),
        "text": os.path.join(args.build_dir, "bench", "startup", "minimal_text_window"),
        "form": os.path.join(args.build_dir, "bench", "startup", "minimal_form_window"),
        "velmor": os.path.join(args.build_dir, "velmor"),
    }
    plugin_dir = os.path.join(args.build_dir, "bench", "startup", "plugins")
    if args.callgrind:
        counts = {name: instructions(program, plugin_dir, args.platform) for name, program in programs.items()}
        print(f"platform {args.platform}, instructions to the first shown window and the end")
        for name, count in counts.items():
            print(f"  {name:8} {count / 1e6:7.1f} M")
        for yardstick in ("minimal", "text", "form"):
            print(f"  velmor / {yardstick:8} {counts['velmor'] / counts[yardstick]:.2f}x")
        return

    samples = {name: ([], []) for name in programs}
    # One warm-up run each, then alternate so that both see the same machine load.
    for name, program in programs.items():
        run_once(program, plugin_dir, args.platform)
    for _ in range(args.runs):
        for name, program in programs.items():
            millis, kib = run_once(program, plugin_dir, args.platform)
            samples[name][0].append(millis)
            samples[name][1].append(kib)

    medians = {name: (statistics.median(t), statistics.median(m)) for name, (t, m) in samples.items()}
    print(f"platform {args.platform}, {args.runs} runs each, medians")
    for name, (millis, kib) in medians.items():
        print(f"  {name:8} first window after {millis:7.1f} ms, peak RSS {kib / 1024:6.1f} MiB")
    for yardstick in ("minimal", "text", "form"):
        time_ratio = medians["velmor"][0] / medians[yardstick][0]
        memory_ratio = medians["velmor"][1] / medians[yardstick][1]
        print(f"  velmor / {yardstick:8} time {time_ratio:.2f}x, memory {memory_ratio:.2f}x"
              " (goal: at most 1.1x each)")


if __name__ == "__main__":
    main()
