#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window on a bare X server (a kiosk, an X session without a window manager), with real
key presses (xdotool) and the pointer outside the window:

- at start the window has the input focus, so the keys typed land in field a; Tab and
  Shift+Tab enter the fields by keyboard, which selects their text, so that typing replaces it;
- the hint box stands where its formula puts it (centred on the screen by its outer size,
  which without a frame is its own), carries no icon, has the focus (Enter closes it), and
  field a reads "Fehler" after it;
- after the box the window has the input focus again, on "Lösung": three Shift+Tab enter
  field a, and a digit typed replaces "Fehler".

The field texts are read over AT-SPI. A screenshot of the hint box lands in SCREENSHOT_DIR.

Usage: no_window_manager_test.py PATH_TO_VELMOR SCREENSHOT_DIR
Exit code 0: passed; 1: failed, also when a tool it needs is not installed.
"""

import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
sys.stdout.reconfigure(line_buffering=True)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from box_frames_test import (BOX_TITLE, MAIN_TITLE, SCREEN, find_windows, geometry, icon_pictures,  # noqa: E402
                             run, screenshot)
from virtual_desktop import DesktopError, VirtualDesktop  # noqa: E402
from waiting import StepFailure, wait_for  # noqa: E402

TIMEOUT = 10
TOOLS = ("xdotool", "xprop", "xwininfo", "xwd", "xwdtopnm", "pnmtopng")


def play(desktop, program_path, shots):
    from atspi_sessions_test import announce_screen_reader
    from window_driver import WindowDriver
    announce_screen_reader()
    env = desktop.env
    run(["xdotool", "mousemove", str(SCREEN[0] - 10), str(SCREEN[1] - 10)], env)
    program = desktop.spawn([program_path], env=dict(env, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        main = wait_for(lambda: (find_windows(env, MAIN_TITLE) or [None])[0], TIMEOUT,
                        lambda: "the main window did not show")
        wait_for(lambda: geometry(env, main)[1], TIMEOUT, lambda: "the main window is not viewable")
        (x, y, width, height), _ = geometry(env, main)
        if x <= SCREEN[0] - 10 < x + width and y <= SCREEN[1] - 10 < y + height:
            raise StepFailure("the pointer stands inside the window; the test would prove nothing")
        # (Before anyone sets it, the focus follows the pointer, which xdotool reports as an error.)
        wait_for(lambda: run(["xdotool", "getwindowfocus"], env, check=False).strip() == str(main), TIMEOUT,
                 lambda: f"the main window {main} did not take the input focus: it is on "
                         f"{run(['xdotool', 'getwindowfocus'], env, check=False).strip()}")
        window = WindowDriver(program.pid, TIMEOUT)
        run(["xdotool", "type", "--delay", "40", "12"], env)
        run(["xdotool", "key", "--delay", "40", "Tab"], env)
        run(["xdotool", "type", "--delay", "40", "5"], env)
        run(["xdotool", "key", "--delay", "40", "shift+Tab"], env)
        run(["xdotool", "type", "--delay", "40", "0"], env)
        # "12" landed in a, Shift+Tab selected it, "0" replaced it.
        wait_for(lambda: window.field_texts() == ("0", "5", ""), TIMEOUT,
                 lambda: f"the keys did not land as typed: {window.describe_screen()}")

        run(["xdotool", "key", "--delay", "40", "Tab", "Tab", "Tab", "space"], env)
        box = wait_for(lambda: next((w for w in find_windows(env, BOX_TITLE) if geometry(env, w)[1]), None),
                       TIMEOUT, lambda: "no hint box")
        screenshot(env, os.path.join(shots, "no-window-manager-hint-box.png"))
        (bx, by, bwidth, bheight), _ = geometry(env, box)
        expected = (SCREEN[0] // 2 - bwidth // 2, SCREEN[1] // 2 - bheight // 2)
        if (bx, by) != expected:
            raise StepFailure(f"the hint box stands at {(bx, by)}, its formula puts it at {expected} "
                              f"(size {bwidth} x {bheight}, no frame)")
        pictures = icon_pictures(env, box)
        if any(alpha for picture in pictures for alpha in picture):
            raise StepFailure("the hint box carries an icon")
        wait_for(lambda: run(["xdotool", "getwindowfocus"], env, check=False).strip() == str(box), TIMEOUT,
                 lambda: "the hint box does not have the input focus")
        run(["xdotool", "key", "Return"], env)
        wait_for(lambda: window.field_texts()[0] == "Fehler" and not window.open_boxes(), TIMEOUT,
                 lambda: f"Enter did not close the hint box: {window.describe_screen()}")
        wait_for(lambda: run(["xdotool", "getwindowfocus"], env, check=False).strip() == str(main), TIMEOUT,
                 lambda: f"after the box the input focus is on "
                         f"{run(['xdotool', 'getwindowfocus'], env, check=False).strip()}, not the main window {main}")
        run(["xdotool", "key", "--delay", "40", "shift+Tab", "shift+Tab", "shift+Tab"], env)
        run(["xdotool", "type", "--delay", "40", "7"], env)
        wait_for(lambda: window.field_texts() == ("7", "5", ""), TIMEOUT,
                 lambda: f"keys after the box did not land: {window.describe_screen()}")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    program_path, shots = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    os.makedirs(shots, exist_ok=True)
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print(f"FAIL  not installed: {', '.join(missing)} (scripts/install-deps installs them)")
        return 1
    try:
        with VirtualDesktop(screen=f"{SCREEN[0]}x{SCREEN[1]}x24") as desktop:
            play(desktop, program_path, shots)
    except DesktopError as error:
        print(f"FAIL  the desktop did not start: {error}")
        return 1
    except (StepFailure, subprocess.SubprocessError, OSError, ImportError) as failure:
        print(f"FAIL  {type(failure).__name__}: {failure}")
        return 1
    print(f"ok    without a window manager; screenshot in {shots}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
