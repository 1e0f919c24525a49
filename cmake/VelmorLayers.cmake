# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of the source tree as walls in the build.
#
# Sources include each other by folder ("core/extended.h"), and no target has the source
# root on its include path. Instead each layer's target gets two include folders made of
# links into the source tree:
#   - a public one, holding <folder>/<header> for each public header of its folder: what a
#     target that links it (a layer above) can include;
#   - a private one, holding the whole folder: what its own sources can include.
# A target reaches another layer's headers only by linking that layer, so an include of a
# layer that is not linked (one above, or a sibling) fails to compile, as does an include
# of another layer's private header.
#
#   velmor_layer(<target> <folder> [PRIVATE_HEADERS <name>...] [PUBLIC_HEADERS <name>...])
#
# <folder> is relative to the source root. The public headers are PUBLIC_HEADERS when given
# (a header of a subfolder named with it), else every *.h of the folder except the
# PRIVATE_HEADERS. An executable or an interface library gets only the folder that fits it
# (private or public).

function(velmor_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PRIVATE_HEADERS;PUBLIC_HEADERS")
  set(source ${PROJECT_SOURCE_DIR}/${folder})
  set(walls ${PROJECT_BINARY_DIR}/layers/${target})
  get_target_property(type ${target} TYPE)

  if(arg_PUBLIC_HEADERS)
    set(headers ${arg_PUBLIC_HEADERS})
  else()
    file(GLOB headers RELATIVE ${source} CONFIGURE_DEPENDS ${source}/*.h)
    if(arg_PRIVATE_HEADERS)
      list(REMOVE_ITEM headers ${arg_PRIVATE_HEADERS})
    endif()
  endif()

  if(NOT type STREQUAL "EXECUTABLE")
    file(REMOVE_RECURSE ${walls}/public)
    file(MAKE_DIRECTORY ${walls}/public/${folder})
    foreach(header IN LISTS headers)
      # A header in a subfolder ("windows/wide_text.h") keeps its subfolder.
      get_filename_component(header_folder ${walls}/public/${folder}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${header_folder})
      file(CREATE_LINK ${source}/${header} ${walls}/public/${folder}/${header} SYMBOLIC)
    endforeach()
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${walls}/public>)
      return()
    endif()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${walls}/public>)
  endif()

  get_filename_component(parent ${walls}/private/${folder} DIRECTORY)
  # A build folder made while the layer's folder was its parent holds a link there; the link,
  # never what it points to, goes.
  if(IS_SYMLINK ${parent})
    file(REMOVE ${parent})
  endif()
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${source} ${walls}/private/${folder} SYMBOLIC)
  target_include_directories(${target} PRIVATE ${walls}/private)
endfunction()
