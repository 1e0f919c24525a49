# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by CPack after it has made the packages. CPack 3.25 writes the md5sums of a -dbgsym
# package with the absolute paths of its staging folder instead of paths from the root, which
# dpkg cannot check and which change with the build folder. Each .ddeb is unpacked, its
# md5sums mended, its documentation folder linked to its package's, its debug files made
# plain data files (0644), and it is packed again by dpkg-deb (which takes its times from SOURCE_DATE_EPOCH,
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
  # As Debian's own -dbgsym packages do, the documentation folder is a link to that of the
  # package whose symbols these are (velmor-dbgsym depends on velmor of the same version), so
  # the copyright file and the changelog are there.
  get_filename_component(name "${package}" NAME)
  string(REGEX REPLACE "-dbgsym_.*" "" owner "${name}")
  file(MAKE_DIRECTORY "${unpacked}/usr/share/doc")
  file(CHMOD "${unpacked}/usr/share" "${unpacked}/usr/share/doc" PERMISSIONS
       OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(CREATE_LINK "${owner}" "${unpacked}/usr/share/doc/${owner}-dbgsym" SYMBOLIC)
  # Debug files are data, not programs.
  file(GLOB_RECURSE debug_files "${unpacked}/usr/lib/debug/*.debug")
  if(debug_files)
    file(CHMOD ${debug_files} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${unpacked}" "${package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${unpacked}")
endforeach()
