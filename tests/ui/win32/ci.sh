#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# CI for the native Windows window: velmor.exe, the Win32 test driver and the Windows packages
# cross-built, then, under wine on a private display, the driver's sessions in a German and
# in the C locale (win32_sessions_test) and the installer installed, run and uninstalled
# (win32_msi_test).
#
#   bash tests/ui/win32/ci.sh [BUILD_DIR]   (default: build-windows, configured here if new)
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build-windows}

bash scripts/install-deps --windows
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target velmor velmor_win32_driver velmor_msi velmor_zip
ctest --test-dir "$build" --output-on-failure -R '^win32_'
