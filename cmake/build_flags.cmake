# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Hardened and reproducible binaries, for every target of the build (the tests and benchmarks
# run what the packages ship).
#
# Hardening: Debian's flags from dpkg-buildflags with every hardening feature (stack
# protector, _FORTIFY_SOURCE, format checks, RELRO and BIND_NOW). DEB_BUILD_MAINT_OPTIONS and
# DEB_CXXFLAGS_APPEND and the like are honoured as dpkg-buildflags honours them. The
# optimisation and debug flags of the build type come after Debian's -g -O2 and so win.
# _FORTIFY_SOURCE needs optimisation, so an unoptimised build (Debug) goes without it.
#
# Reproducibility: the source and build folders are mapped to "." and "build" in the debug
# information and in __FILE__, so builds in different folders give the same bytes.
option(VELMOR_DEBIAN_BUILD_FLAGS "Compile and link with Debian's hardening flags (dpkg-buildflags)" ON)

if(VELMOR_DEBIAN_BUILD_FLAGS AND NOT CMAKE_CROSSCOMPILING)
  find_program(VELMOR_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT VELMOR_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags not found (Debian dpkg-dev: bash scripts/install-deps); "
                        "or configure with -DVELMOR_DEBIAN_BUILD_FLAGS=OFF")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
              ${VELMOR_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(REGEX MATCHALL "-D_FORTIFY_SOURCE=[0-9]+" fortify "${debian_CPPFLAGS}")
  string(REGEX REPLACE "-D_FORTIFY_SOURCE=[0-9]+" "" debian_CPPFLAGS "${debian_CPPFLAGS}")
  string(STRIP "${debian_CPPFLAGS} ${debian_CXXFLAGS}" debian_compile)
  string(APPEND CMAKE_CXX_FLAGS " ${debian_compile}")
  foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
    string(APPEND CMAKE_CXX_FLAGS_${config} " ${fortify}")
  endforeach()
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${debian_LDFLAGS}")
  endforeach()
endif()

# The build folder last: when it lies inside the source folder, its own mapping must win.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

# The build's time stamp: SOURCE_DATE_EPOCH when the caller sets it, else the time of the last
# commit, else the newest release's date. Every tool that would write the current time or a
# file's time writes this instead: Qt's resource compiler (the icons' times), CPack (the times
# in the packages' archives, clamped), gzip is run with -n.
set(VELMOR_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT VELMOR_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$" AND VELMOR_GIT)
  execute_process(COMMAND ${VELMOR_GIT} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE VELMOR_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT VELMOR_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  velmor_release(date-epoch VELMOR_SOURCE_DATE_EPOCH)
endif()
# Custom commands (rcc among them) run with it in their environment.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VELMOR_SOURCE_DATE_EPOCH}")

# Windows programs keep their sections at page boundaries in the file, as in memory
# (FileAlignment 4096 instead of the linker's 512), so that the loader can map them from the
# file as they are needed. Otherwise wine reads the whole image at every start, the debug
# information with it: nearly 3 MB for velmor-cli.exe, a tenth of the processor time of
# `velmor-cli.exe --version` under wine, and more for the test programs. The padding costs
# some 25 KB in each stripped program.
if(MINGW)
  add_link_options(-Wl,--file-alignment=0x1000)
endif()
