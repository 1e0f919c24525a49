# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by CPack after it has made the packages. CPack 3.25 writes the md5sums of a -dbgsym
# package with the absolute paths of its staging folder instead of paths from the root, which
# dpkg cannot check and which change with the build folder. Each .ddeb is unpacked, its
# md5sums mended, its debug files made plain data files (0644), and it is packed again by dpkg-deb (which takes its times from SOURCE_DATE_EPOCH,
# set for CPack by the project's configuration).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.ddeb$")
    continue()
  endif()
  set(unpacked "${package}.unpacked")
  file(REMOVE_RECURSE "${unpacked}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${unpacked}" COMMAND_ERROR_IS_FATAL ANY)
  file(READ "${unpacked}/DEBIAN/md5sums" sums)
  string(REGEX REPLACE "  [^\n]*/(usr/lib/debug/[^\n]*)" "  \\1" sums "${sums}")
  file(WRITE "${unpacked}/DEBIAN/md5sums" "${sums}")
  # Debug files are data, not programs.
  file(GLOB_RECURSE debug_files "${unpacked}/usr/lib/debug/*.debug")
  if(debug_files)
    file(CHMOD ${debug_files} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${unpacked}" "${package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${unpacked}")
endforeach()
