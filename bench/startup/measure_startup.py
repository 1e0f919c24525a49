#!/usr/bin/env python3
"""Start-up time and peak memory of velmor against a minimal Qt Widgets program.

The programs are started in turn, in the same run, with the shown-probe plugin loaded: it
notes when the first window is exposed and then closes it. Reported per program: the median
wall time from the start of the process to the first shown window, and the median peak
resident set size; then velmor's ratios to the minimal program (an empty window) and to the
minimal program with a text field and a button (what drawing text and taking input cost).

    measure_startup.py BUILD_DIR [--runs 30] [--platform offscreen]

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
    args = parser.parse_args()

    programs = {
        "minimal": os.path.join(args.build_dir, "bench", "startup", "minimal_window"),
        "text": os.path.join(args.build_dir, "bench", "startup", "minimal_text_window"),
        "velmor": os.path.join(args.build_dir, "velmor"),
    }
    plugin_dir = os.path.join(args.build_dir, "bench", "startup", "plugins")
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
    for yardstick in ("minimal", "text"):
        time_ratio = medians["velmor"][0] / medians[yardstick][0]
        memory_ratio = medians["velmor"][1] / medians[yardstick][1]
        print(f"  velmor / {yardstick:8} time {time_ratio:.2f}x, memory {memory_ratio:.2f}x"
              " (goal: at most 1.2x each)")


if __name__ == "__main__":
    main()
