# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The releases are written once, in CHANGELOG.md; packaging/releases.py reads them. Included
# before project(), so that the newest release's number becomes the project's version.
#
#   VELMOR_RELEASE_VERSION   the newest release's version
#   VELMOR_RELEASE_DATE      its date, YYYY-MM-DD
#   velmor_release(<what> <variable> [args...])   any other answer of releases.py
#
# CMake runs again when the changelog changes or a commit is made (a release is dated by the
# commit that added it, and the build's time stamp is the last commit's).
set(VELMOR_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)
get_filename_component(VELMOR_CHANGELOG ${VELMOR_CHANGELOG} ABSOLUTE)
find_program(VELMOR_PYTHON3 python3 REQUIRED)

function(velmor_release what variable)
  execute_process(
    COMMAND ${VELMOR_PYTHON3} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/releases.py
            ${VELMOR_CHANGELOG} ${what} ${ARGN}
    OUTPUT_VARIABLE answer OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE failure RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "CHANGELOG.md: ${failure}")
  endif()
  set(${variable} "${answer}" PARENT_SCOPE)
endfunction()

velmor_release(version VELMOR_RELEASE_VERSION)
velmor_release(date VELMOR_RELEASE_DATE)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELMOR_CHANGELOG})
# A source release dates its releases by the file RELEASE-DATES beside the changelog
# (`scripts/package source`), so that it builds without git history.
get_filename_component(velmor_release_dates ${VELMOR_CHANGELOG} DIRECTORY)
if(EXISTS ${velmor_release_dates}/RELEASE-DATES)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${velmor_release_dates}/RELEASE-DATES)
endif()
find_program(VELMOR_GIT git)
if(VELMOR_GIT)
  execute_process(COMMAND ${VELMOR_GIT} -C ${CMAKE_CURRENT_LIST_DIR}/.. rev-parse --absolute-git-dir
                  OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  RESULT_VARIABLE git_status)
  if(git_status EQUAL 0 AND EXISTS ${git_dir}/logs/HEAD)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/logs/HEAD)
  endif()
endif()
