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

# The programs, one a line: the name, then what it shows. ./aula reads the same file.
file(STRINGS ${CMAKE_SOURCE_DIR}/programs AULA_PROGRAM_LINES)
set(AULA_PROGRAMS)
foreach(line IN LISTS AULA_PROGRAM_LINES)
  string(FIND "${line}" " " name_end)
  string(SUBSTRING "${line}" 0 ${name_end} name)
  list(APPEND AULA_PROGRAMS ${name})
endforeach()

# Every program lands in build/bin/.
set(AULA_BIN_DIR ${CMAKE_BINARY_DIR}/bin)

# aula_program(NAME SOURCES file... [DEFINITIONS name=value...])
# A program of the list above, linked with the platform. The page's build reads
# the sources and definitions back from the target.
function(aula_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEFINITIONS")
  if(NOT name IN_LIST AULA_PROGRAMS)
    message(FATAL_ERROR "aula: ${name} is not in the list of programs (${CMAKE_SOURCE_DIR}/programs)")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  target_link_libraries(${name} PRIVATE platform)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${AULA_BIN_DIR})
  if(WIN32)
    aula_windows_resources(${name})
  endif()
endfunction()

# Fails the configuration when a program of the list has no aula_program call.
function(aula_check_programs)
  foreach(name IN LISTS AULA_PROGRAMS)
    if(NOT TARGET ${name})
      message(FATAL_ERROR "aula: ${name} is in the list of programs but no aula_program declares it")
    endif()
  endforeach()
endfunction()
