# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The web build: WebAssembly with Debian's emscripten, configured through its CMake wrapper:
#   emcmake cmake -S . -B build-web && cmake --build build-web
# (bash scripts/web build does this and more). The page runs in a browser; velmor-cli and
# the test programs run under node, which CTest starts them with.

# A failure is a C++ exception: without -fexceptions a throw ends the whole module.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Node's own fetch is handed a file path by the glue of this emscripten; node programs run
# without it.
find_program(VELMOR_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMOR_NODE} --no-experimental-fetch)

# Programs for node: the machine's own files (NODERAWFS), memory that grows with the input,
# the exit code given back. Every executable of the build runs under node; the page
# (app/web) overrides these with its own, which come later on its command line.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1")

# em++ runs its JavaScript optimizer under node, which does not search Debian's folder of
# node modules (acorn lives there) by itself.
set(VELMOR_NODE_MODULES /usr/share/nodejs CACHE PATH "Folder of the node modules emscripten needs (Debian: node-acorn)")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${VELMOR_NODE_MODULES}")
