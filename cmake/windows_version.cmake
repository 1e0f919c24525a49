# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The project's version as a Windows version record holds it: four numbers, 1.0.1 is 1.0.1.0.
#   VELMOR_VERSION_COMMAS  1,0,1,0  (the numeric versions of a VERSIONINFO)
#   VELMOR_VERSION_QUAD    1.0.1.0  (its strings, and a manifest's assembly version)
set(velmor_version_numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
foreach(part PATCH TWEAK)
  if(PROJECT_VERSION_${part} STREQUAL "")
    list(APPEND velmor_version_numbers 0)
  else()
    list(APPEND velmor_version_numbers ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN velmor_version_numbers "," VELMOR_VERSION_COMMAS)
list(JOIN velmor_version_numbers "." VELMOR_VERSION_QUAD)
