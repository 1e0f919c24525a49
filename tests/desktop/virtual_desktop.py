# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for one test run: an X server without a screen (Xvfb), a D-Bus
session bus whose activation starts the accessibility bus and its registry, and the
processes the test starts on it.

Everything started here is a child of the test process (which makes itself the reaper of
its orphans, so that the accessibility bus and registry activated by D-Bus are ours too)
and is killed and reaped when the desktop is left, whatever the way out. Each child gets
SIGKILL should the test process itself be killed.
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)


class DesktopError(Exception):
    """The desktop could not be set up."""


class MissingTool(DesktopError):
    """A tool the desktop needs is not installed."""


class _EndedEarly(DesktopError):
    """The process closed the pipe before it wrote its line."""


def _die_with_parent():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def _read_line(stream_fd, timeout, what):
    """Reads one line from a pipe within `timeout` seconds."""
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream_fd], [], [], left)[0]:
            raise DesktopError(f"{what}: no answer within {timeout} s")
        chunk = os.read(stream_fd, 256)
        if not chunk:
            raise _EndedEarly(f"{what}: ended before it answered")
        data += chunk
    return data.decode().strip()


def _display_in_use(number):
    """Whether an X server holds, or may hold, display `number`: a lock file, or a socket in
    the abstract namespace, which X clients try first and which is shared with other roots."""
    if os.path.exists(f"/tmp/.X{number}-lock"):
        return True
    try:
        with open("/proc/net/unix", "rb") as sockets:
            return f"@/tmp/.X11-unix/X{number}".encode() in sockets.read()
    except OSError:
        return False


def _descendants(root_pid):
    """The pids of every living descendant of `root_pid`."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                # The command name in parentheses may hold blanks; the fields after it do not.
                fields = stat.read().rsplit(b")", 1)[1].split()
        except (OSError, IndexError):
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    found, stack = [], [root_pid]
    while stack:
        for child in children.get(stack.pop(), []):
            found.append(child)
            stack.append(child)
    return found


class VirtualDesktop:
    """Use as a context manager; `env` is the environment for programs shown on it."""

    # Displays are taken from here on, away from the low numbers that desktops and other
    # tools pick first.
    FIRST_DISPLAY = 40
    DISPLAY_ATTEMPTS = 20

    def __init__(self, screen="1280x1024x24", start_timeout=20):
        self.screen = screen
        self.start_timeout = start_timeout
        self.env = None
        self.folder = None
        self._servers = []

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        for tool in ("Xvfb", "dbus-daemon"):
            if not shutil.which(tool):
                raise MissingTool(f"{tool} is not installed")
        _libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self.folder = tempfile.mkdtemp(prefix="velmor-desktop-")
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)

        display = self._start_x_server()

        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         env=dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._servers.append(bus)
        address = _read_line(bus.stdout.fileno(), self.start_timeout, "dbus-daemon")

        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("LC_", "AT_SPI_", "WAYLAND_", "QT_")) and k not in ("LANG", "LANGUAGE", "LOCPATH")}
        env.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=runtime)
        self.env = env
        # The test itself talks to the accessibility registry on this desktop.
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[name] = env[name]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def _start_x_server(self):
        """Starts Xvfb on a free display and returns the display's name once it serves.

        Desktop tests run in parallel, also from other roots of the same machine, and may pick
        the same free number at the same moment; the server that loses ends at once, and this
        one then tries the next number."""
        number = self.FIRST_DISPLAY
        errors_path = os.path.join(self.folder, "xvfb-errors")
        for _ in range(self.DISPLAY_ATTEMPTS):
            while _display_in_use(number):
                number += 1
            read_end, write_end = os.pipe()
            try:
                # -noreset: the server would otherwise reset whenever its last client leaves
                # (each program of a session, the accessibility bus) and refuse the clients that
                # come during the reset.
                with open(errors_path, "wb") as errors:
                    xvfb = self.spawn(["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0",
                                       self.screen, "-nolisten", "tcp", "-noreset"], env=dict(os.environ),
                                      pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=errors)
                os.close(write_end)
                write_end = None
                try:
                    _read_line(read_end, self.start_timeout, "Xvfb")
                    self._servers.append(xvfb)
                    return f":{number}"
                except _EndedEarly:
                    # The server closes the pipe on its way out, a moment before it can be
                    # reaped: wait for its end rather than take it for a server that hangs.
                    try:
                        xvfb.wait(timeout=self.start_timeout)
                    except subprocess.TimeoutExpired:
                        raise DesktopError(f"Xvfb on :{number} closed its pipe but did not end") from None
                    number += 1  # another server took the display first
            finally:
                os.close(read_end)
                if write_end is not None:
                    os.close(write_end)
        with open(errors_path, "rb") as errors:
            last = errors.read().decode(errors="replace").strip().splitlines()[-3:]
        raise DesktopError(f"Xvfb found no free display in {self.DISPLAY_ATTEMPTS} attempts; "
                           f"the last one said: {' / '.join(last)}")

    def spawn(self, argv, env, **kwargs):
        """Starts a process that dies with the test and is killed when the desktop closes."""
        return subprocess.Popen(argv, env=env, preexec_fn=_die_with_parent, **kwargs)

    def close(self):
        """Ends whatever the test started, reaps it and removes the folder. Each process is
        asked to end first (so that the X server removes its lock and socket) and killed
        when it has not ended after a grace time."""
        for server in self._servers:
            if server.stdout:
                server.stdout.close()
        for sig, grace in ((signal.SIGTERM, 3), (signal.SIGKILL, 10)):
            for pid in reversed(_descendants(os.getpid())):
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            if self._reap_all(grace):
                break
        self._servers = []
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
            self.folder = None

    @staticmethod
    def _reap_all(timeout):
        """Reaps ended children until none is left; False if some still live after `timeout`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                if os.waitpid(-1, os.WNOHANG) == (0, 0):
                    time.sleep(0.02)
            except ChildProcessError:
                return True
        return False
