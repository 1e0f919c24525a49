# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit ARM Linux on a Debian x86-64 machine:
#   bash scripts/install-deps --aarch64
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
#         -DVELMOR_GUI=OFF -DVELMOR_BENCH=OFF
# Debian's cross compiler, the arm64 libraries installed beside the native ones (multiarch:
# /usr/lib/aarch64-linux-gnu, headers in /usr/include) and qemu's user-mode emulator, through
# which CTest and the test discovery run the built programs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The cross compiler's own C library and libstdc++ live below /usr/aarch64-linux-gnu; every
# other arm64 library is found in the multiarch folders of the host's /usr.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)   # build tools are the host's
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# -L lets the emulator find the arm64 dynamic loader and libraries; a path it does not find
# below that folder it takes from the host as it stands (the multiarch arm64 libraries).
find_program(VELMOR_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMOR_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
