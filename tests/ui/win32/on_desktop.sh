#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private X display with a window manager, as a person's desktop has:
# Xvfb at 1280 x 1024 and openbox. The command gets DISPLAY; everything started here goes
# when the command ends, whatever the way out.
#
#   tests/ui/win32/on_desktop.sh COMMAND [ARGUMENT...]
#
# Exit code: the command's; 1 when Xvfb or openbox is not installed.
set -euo pipefail
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "FAIL  $tool is not installed (bash scripts/install-deps --windows)" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  set +e
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM HUP INT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -n "$(tr -dc 0-9 <"$work/display")" ] && break
  sleep 0.1
done
display=":$(tr -dc 0-9 <"$work/display")"
[ "$display" != ":" ] || { echo "FAIL  Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=$display

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# openbox owns the screen once it holds the WM_S0 selection.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

"$@"
