#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The hint box and the error box as a window manager frames them, on a virtual display,
under openbox and under xfwm4 (each that is installed).

For each window manager the program is started, "Lösung" is pressed with a = "0" (the hint
box) and again with a = "Fehler" (the error box), by real key presses. Each box must be a
dialog of the main window (WM_TRANSIENT_FOR), of fixed size, with hints that offer moving
and closing only; the hint box must stand centred on the screen by its own outer size and
carry no icon. A box minimised anyway comes back, in front, when the main window is activated
(as its taskbar entry does). Screenshots of each box go to SCREENSHOT_DIR, for a person to
look at.

Given the folder of the test driver plugin (tests/ui's end driver), the program is also
started under German settings and in the C locale, and its menus (field, result text, scroll
bar) are opened on the real display: every caption must be German in both, key names
included.

Usage: box_frames_test.py PATH_TO_VELMOR SCREENSHOT_DIR [END_DRIVER_PLUGIN_DIR]
Exit code 0: passed; 1: failed, also when a tool is not installed (Xvfb, xdotool, xprop, xwd,
netpbm, openbox, xfwm4).
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.stdout.reconfigure(line_buffering=True)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from virtual_desktop import DesktopError, VirtualDesktop  # noqa: E402
from waiting import StepFailure, wait_for  # noqa: E402

TIMEOUT = 10
SCREEN = (1280, 1024)
MAIN_TITLE = "Quadratische Gleichung"
BOX_TITLE = "velmor"  # the program's title, from its file name

# _MOTIF_WM_HINTS bits.
FUNC_RESIZE, FUNC_MINIMIZE, FUNC_MAXIMIZE, FUNC_ALL = 1 << 1, 1 << 3, 1 << 4, 1 << 0
DECOR_RESIZEH, DECOR_MINIMIZE, DECOR_MAXIMIZE, DECOR_ALL = 1 << 2, 1 << 5, 1 << 6, 1 << 0

WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off"],
}


def run(argv, env, check=True):
    done = subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if check and done.returncode != 0:
        raise StepFailure(f"{' '.join(argv)} failed: {done.stderr.strip()}")
    return done.stdout


def prop(env, window, name):
    """The value of one property as xprop prints it after '=' or ':'; None when not set."""
    out = run(["xprop", "-id", str(window), name], env, check=False)
    if "not found" in out or "no such atom" in out or not out.strip():
        return None
    return out.split("=", 1)[1].strip() if "=" in out.splitlines()[0] else out.split(":", 1)[1].strip()


def numbers(text):
    return [int(n, 0) for n in re.findall(r"0x[0-9a-fA-F]+|\d+", text or "")]


def geometry(env, window):
    """The client area's absolute position and size."""
    out = run(["xwininfo", "-id", str(window)], env)
    value = {k: int(re.search(rf"{k}:\s+(-?\d+)", out).group(1))
             for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    viewable = "IsViewable" in out
    return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"], value["Height"]), viewable


def find_windows(env, title):
    out = run(["xdotool", "search", "--name", f"^{re.escape(title)}$"], env, check=False)
    return [int(w) for w in out.split()]


def shown_box(env):
    """The one viewable top-level window titled like the boxes."""
    boxes = [w for w in find_windows(env, BOX_TITLE) if geometry(env, w)[1] and prop(env, w, "WM_TRANSIENT_FOR")]
    return boxes[0] if len(boxes) == 1 else None


def icon_pictures(env, window):
    """The alpha values of each picture of the window's _NET_WM_ICON; [] when it has none."""
    out = run(["xprop", "-id", str(window), "-notype", "-f", "_NET_WM_ICON", "32c", "=$0+", "_NET_WM_ICON"],
              env, check=False)
    if "=" not in out:
        return []
    values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
    pictures = []
    while len(values) >= 2:
        width, height, values = values[0], values[1], values[2:]
        pixels, values = values[:width * height], values[width * height:]
        pictures.append([pixel >> 24 for pixel in pixels])
    return pictures


def check_no_icon(env, wm, box):
    """The hint box shows no icon: it has none, or only clear pictures (which keep the window
    manager from drawing the program's or a stand-in of its own)."""
    pictures = icon_pictures(env, box)
    if not pictures:
        raise StepFailure(f"{wm}: the hint box has no icon property, so {wm} draws a stand-in icon")
    if any(alpha for picture in pictures for alpha in picture):
        raise StepFailure(f"{wm}: the hint box carries a visible icon")


def screenshot(env, path):
    xwd = subprocess.run(["xwd", "-root", "-silent"], env=env, stdout=subprocess.PIPE, check=True).stdout
    pnm = subprocess.run(["xwdtopnm"], input=xwd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
    with open(path, "wb") as out:
        subprocess.run(["pnmtopng"], input=pnm, stdout=out, stderr=subprocess.DEVNULL, check=True)


def check_frame(env, wm, kind, box, main):
    """The box is a fixed-size dialog of the main window that offers moving and closing only."""
    transient = numbers(prop(env, box, "WM_TRANSIENT_FOR"))
    if transient != [main]:
        raise StepFailure(f"{wm}: the {kind} is transient for {transient}, not the main window {main}")
    motif = numbers(prop(env, box, "_MOTIF_WM_HINTS"))
    if len(motif) < 3 or motif[0] & 3 != 3:
        raise StepFailure(f"{wm}: the {kind} has no Motif functions and decorations: {motif}")
    if motif[1] & (FUNC_ALL | FUNC_RESIZE | FUNC_MINIMIZE | FUNC_MAXIMIZE):
        raise StepFailure(f"{wm}: the {kind} offers resizing, minimising or maximising: functions {motif[1]:#x}")
    if motif[2] & (DECOR_ALL | DECOR_RESIZEH | DECOR_MINIMIZE | DECOR_MAXIMIZE):
        raise StepFailure(f"{wm}: the {kind} asks for a resize handle or buttons: decorations {motif[2]:#x}")
    hints = run(["xprop", "-id", str(box), "WM_NORMAL_HINTS"], env)
    minimum = re.search(r"minimum size: (\d+) by (\d+)", hints)
    maximum = re.search(r"maximum size: (\d+) by (\d+)", hints)
    if not minimum or not maximum or minimum.groups() != maximum.groups():
        raise StepFailure(f"{wm}: the {kind}'s size is not fixed: {hints.strip()}")
    # What the window manager made of the hints. Openbox 3.6 keeps a maximise button in the
    # title bar of any window, fixed ones too; it does nothing there, and these actions say so.
    actions = prop(env, box, "_NET_WM_ALLOWED_ACTIONS") or ""
    for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
        if action in actions:
            raise StepFailure(f"{wm} allows {action} on the {kind}")


def check_size_kept(env, wm, kind, box):
    """A request to make the box larger (as a resize by the frame would be) is refused: the
    window manager keeps its fixed size."""
    (_, _, width, height), _ = geometry(env, box)
    run(["xdotool", "windowsize", str(box), str(width + 120), str(height + 80)], env)
    time.sleep(0.5)
    (_, _, after_width, after_height), _ = geometry(env, box)
    if (after_width, after_height) != (width, height):
        raise StepFailure(f"{wm} resized the {kind} from {width} x {height} to {after_width} x {after_height}")


def check_centred_by_own_frame(env, wm, box):
    (x, y, width, height), _ = geometry(env, box)
    left, right, top, bottom = numbers(prop(env, box, "_NET_FRAME_EXTENTS"))
    outer = (width + left + right, height + top + bottom)
    expected = (SCREEN[0] // 2 - outer[0] // 2, SCREEN[1] // 2 - outer[1] // 2)
    actual = (x - left, y - top)
    if actual != expected:
        raise StepFailure(f"{wm}: the hint box's outer top-left is {actual}, expected {expected} "
                          f"for its outer size {outer}")


def state(env, window):
    return (prop(env, window, "_NET_WM_STATE") or "", prop(env, window, "WM_STATE") or "")


def check_minimised_box_returns(env, wm, box, main):
    """A box minimised by the window manager comes back in front when the main window is
    activated; the program never waits behind a box that cannot be seen."""
    run(["xdotool", "windowminimize", str(box)], env)
    time.sleep(0.5)
    run(["xdotool", "windowactivate", str(main)], env, check=False)

    def back():
        net_state, wm_state = state(env, box)
        active = numbers(run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], env, check=False).partition("#")[2])
        return (geometry(env, box)[1] and "HIDDEN" not in net_state and "Iconic" not in wm_state
                and box in active)
    wait_for(back, TIMEOUT, lambda: f"{wm}: the minimised box did not come back in front: {state(env, box)}")


# What the menus must show under German settings, in this order (Qt's own texts, from its
# German translation, and the result text's own), and English that must not be left.
GERMAN_MENUS = {
    "field": ["&Rückgängig\tStrg+Z", "Wieder&herstellen\tStrg+Umschalt+Z", "&Ausschneiden\tStrg+X",
              "&Kopieren\tStrg+C", "Einf&ügen\tStrg+V", "Löschen", "Alles auswählen\tStrg+A"],
    "result": ["&Kopieren\tStrg+C", "Alles &auswählen"],
    "scroll bar": ["Hierher scrollen", "Linker Rand", "Rechter Rand", "Eine Seite nach links",
                   "Eine Seite nach rechts", "Nach links scrollen", "Nach rechts scrollen"],
}
ENGLISH = ("Undo", "Redo", "Cu&t", "Copy", "Paste", "Delete", "Select All", "Scroll", "edge", "Page",
           "Ctrl", "Shift")


def check_german_menus(desktop, wm, program_path, plugins, lang):
    log = os.path.join(desktop.folder, f"menus-{lang}.log")
    env = dict(desktop.env, QT_QPA_PLATFORM="xcb", LANG=lang, QT_PLUGIN_PATH=plugins,
               QT_QPA_GENERIC_PLUGINS="velmorenddriver:menu", VELMOR_END_DRIVER_LOG=log)
    program = desktop.spawn([program_path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        code = program.wait(TIMEOUT * 2)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
        raise StepFailure(f"{wm}: the program did not end after reading its menus")
    if code != 0:
        raise StepFailure(f"{wm}: exit code {code} after reading the menus")
    menus, current = {}, None
    with open(log, encoding="utf-8") as noted:
        for line in noted.read().splitlines():
            if line in GERMAN_MENUS:
                current = menus.setdefault(line, [])
            elif line in ("hidden", "destroyed"):
                current = None
            elif current is not None:
                current.append(line)
    for menu, expected in GERMAN_MENUS.items():
        if menus.get(menu) != expected:
            raise StepFailure(f"{wm}, LANG={lang}: the {menu} menu reads {menus.get(menu)}, expected {expected}")
        left = [c for c in menus[menu] if any(word in c for word in ENGLISH)]
        if left:
            raise StepFailure(f"{wm}, LANG={lang}: English left in the {menu} menu: {left}")


def play(desktop, wm, program_path, shots):
    env = desktop.env
    desktop.spawn(WINDOW_MANAGERS[wm], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: "window id" in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env, check=False),
             TIMEOUT, lambda: f"{wm} did not start")
    program = desktop.spawn([program_path], env=dict(env, QT_QPA_PLATFORM="xcb", LC_ALL="C"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        main = wait_for(lambda: (find_windows(env, MAIN_TITLE) or [None])[0], TIMEOUT,
                        lambda: "the main window did not show")
        wait_for(lambda: geometry(env, main)[1], TIMEOUT, lambda: "the main window is not viewable")
        run(["xdotool", "windowactivate", "--sync", str(main)], env)
        time.sleep(0.3)
        # The focus starts in field a; "Lösung" is three Tabs further.
        run(["xdotool", "type", "--delay", "20", "0"], env)
        run(["xdotool", "key", "--delay", "20", "Tab", "Tab", "Tab", "space"], env)
        box = wait_for(lambda: shown_box(env), TIMEOUT, lambda: f"{wm}: no hint box")
        time.sleep(0.5)  # framed and placed
        screenshot(env, os.path.join(shots, f"{wm}-hint-box.png"))
        check_frame(env, wm, "hint box", box, main)
        check_size_kept(env, wm, "hint box", box)
        check_centred_by_own_frame(env, wm, box)
        check_no_icon(env, wm, box)
        check_minimised_box_returns(env, wm, box, main)
        run(["xdotool", "key", "Return"], env)
        wait_for(lambda: not shown_box(env), TIMEOUT, lambda: f"{wm}: the hint box did not close on Enter")

        # Field a now reads "Fehler": "Lösung" again shows the error box.
        run(["xdotool", "key", "space"], env)
        box = wait_for(lambda: shown_box(env), TIMEOUT, lambda: f"{wm}: no error box")
        time.sleep(0.5)
        screenshot(env, os.path.join(shots, f"{wm}-error-box.png"))
        check_frame(env, wm, "error box", box, main)
        check_size_kept(env, wm, "error box", box)
        check_minimised_box_returns(env, wm, box, main)
        run(["xdotool", "key", "Return"], env)
        wait_for(lambda: not shown_box(env), TIMEOUT, lambda: f"{wm}: the error box did not close on Enter")
        program.terminate()
        if program.wait(TIMEOUT) != 0:
            raise StepFailure(f"{wm}: exit code {program.returncode} on SIGTERM")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip().splitlines()[-3], file=sys.stderr)
        return 2
    program_path, shots = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    plugins = os.path.abspath(argv[3]) if len(argv) == 4 else None
    if plugins and not os.path.exists(os.path.join(plugins, "generic", "libvelmor_end_driver.so")):
        print(f"(no end driver in {plugins}: the menus are not read)")
        plugins = None
    os.makedirs(shots, exist_ok=True)
    tools = ("xdotool", "xprop", "xwininfo", "xwd", "xwdtopnm", "pnmtopng") + tuple(
        argv_wm[0] for argv_wm in WINDOW_MANAGERS.values())
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        print(f"FAIL  not installed: {', '.join(missing)} (scripts/install-deps installs them)")
        return 1
    try:
        failures = 0
        for wm in WINDOW_MANAGERS:
            try:
                with VirtualDesktop(screen=f"{SCREEN[0]}x{SCREEN[1]}x24") as desktop:
                    play(desktop, wm, program_path, shots)
                    if plugins:
                        for lang in ("de_DE.UTF-8", "C.UTF-8"):
                            check_german_menus(desktop, wm, program_path, plugins, lang)
                print(f"ok    {wm}" + (", German menus under German and C settings" if plugins else ""))
            except (StepFailure, subprocess.SubprocessError, OSError) as failure:
                print(f"FAIL  {wm}: {failure}")
                failures += 1
    except DesktopError as error:
        print(f"FAIL  the desktop did not start: {error}")
        return 1
    print(f"screenshots in {shots}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
