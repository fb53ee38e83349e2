# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What every target of aula is built with, and the one way to declare a program.

# The programs' arithmetic depends on exact IEEE rounding, and so do their pixels:
# no fast-math, no contraction of a * b + c into one rounding.
add_compile_options(-Wall -Wextra -Wpedantic -ffp-contract=off)
# A Windows program is one file that runs on any Windows PC: the C++ and GCC
# runtimes linked in, and no debugging symbols to carry.
if(WIN32)
  add_link_options(-static -s)
  include(${CMAKE_SOURCE_DIR}/packaging/windows/windows.cmake)
endif()
if(AULA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fsanitize=float-cast-overflow -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The programs and all that is shown of them: the file programs. ./aula reads it too.
include(${CMAKE_CURRENT_LIST_DIR}/aula_programs.cmake)

# Every program lands in build/bin/.
set(AULA_BIN_DIR ${CMAKE_BINARY_DIR}/bin)

# The layers of the platform are libraries, and each sees the headers of those it
# links and no others: its headers are reached through an include root of its
# own in the build tree, include/FOLDER/, that links each header of its folder
# under its usual path, so "platform/run/run.h" is found only where run is linked.
# A new header is linked at the next build (the folder is looked at again).
function(aula_own_headers target)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" root_name ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${root_name})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header IN LISTS headers)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header}
         SYMBOLIC COPY_ON_ERROR)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# A library of the platform: its folder's headers, and a part of `platform`, the
# whole of it that the tests and benchmarks link (platform/CMakeLists.txt).
function(aula_platform_library target)
  aula_own_headers(${target})
  target_link_libraries(platform INTERFACE ${target})
endfunction()

# aula_display(NAME SOURCES file...)
# A display's library, aula_display_NAME: it sees the displays' interface, the
# machine and its own folder, nothing above. The table of displays links it, sees
# none of its headers, and knows by AULA_HAVE_NAME_DISPLAY that this build has it
# (platform/display/CMakeLists.txt).
function(aula_display name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
  add_library(aula_display_${name} STATIC ${arg_SOURCES})
  target_link_libraries(aula_display_${name} PUBLIC aula_display)
  aula_platform_library(aula_display_${name})
  set_property(GLOBAL APPEND PROPERTY AULA_DISPLAY_NAMES ${name})
endfunction()

# aula_program(NAME SOURCES file... [DEFINITIONS name=value...])
# A program of the file programs, declared in the folder it names there, linked with
# the platform's pc layer: it sees its own folder and platform/pc/, nothing else. The
# page's build reads the sources, definitions and include folders back from the target.
function(aula_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEFINITIONS")
  if(NOT name IN_LIST AULA_PROGRAMS)
    message(FATAL_ERROR "aula: ${name} is not in the list of programs (${AULA_PROGRAMS_FILE})")
  endif()
  if(NOT CMAKE_CURRENT_SOURCE_DIR STREQUAL "${CMAKE_SOURCE_DIR}/${AULA_PROGRAM_${name}_FOLDER}")
    message(FATAL_ERROR "aula: ${name} is declared in ${CMAKE_CURRENT_SOURCE_DIR}, "
                        "but its folder in ${AULA_PROGRAMS_FILE} is ${AULA_PROGRAM_${name}_FOLDER}")
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" root_name ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/program_${root_name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  add_executable(${name} ${arg_SOURCES})
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PRIVATE aula_pc)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${AULA_BIN_DIR})
  if(WIN32)
    aula_windows_resources(${name})
  endif()
endfunction()

# Fails the configuration when a program of the list has no aula_program call.
# Building a program builds the window display's module too, where this machine
# has it: the program loads it at run time, so nothing else would ask for it.
function(aula_check_programs)
  foreach(name IN LISTS AULA_PROGRAMS)
    if(NOT TARGET ${name})
      message(FATAL_ERROR "aula: ${name} is in the list of programs but no aula_program declares it")
    endif()
    if(TARGET aula-window)
      add_dependencies(${name} aula-window)
    endif()
  endforeach()
endfunction()
