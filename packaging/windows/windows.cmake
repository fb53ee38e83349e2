# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a Windows program carries beside its code: its icon and its Italian title
# (its "icon:" and "title:" in the file programs), its manifest and its names.

enable_language(RC)

# The icon sizes Windows uses, of those drawn: it scales the nearest for the rest.
set(AULA_WINDOWS_ICON_SIZES 16 24 32 48 64 128 256)

# A family's .ico, made once from its PNG pictures.
function(aula_windows_icon icon output_variable)
  set(ico ${CMAKE_BINARY_DIR}/windows/${icon}.ico)
  set(pictures)
  foreach(size IN LISTS AULA_WINDOWS_ICON_SIZES)
    list(APPEND pictures ${CMAKE_SOURCE_DIR}/packaging/icons/png/${icon}-${size}.png)
  endforeach()
  get_property(made GLOBAL PROPERTY AULA_WINDOWS_ICONS)
  if(NOT icon IN_LIST made)
    set_property(GLOBAL APPEND PROPERTY AULA_WINDOWS_ICONS ${icon})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/windows)
    add_custom_command(OUTPUT ${ico}
                       COMMAND ${CMAKE_SOURCE_DIR}/tools/make-ico ${ico} ${pictures}
                       DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-ico ${pictures}
                       COMMENT "Making ${icon}.ico")
    # One target makes it, for the programs that share it.
    add_custom_target(${icon}-ico DEPENDS ${ico})
  endif()
  set(${output_variable} ${ico} PARENT_SCOPE)
endfunction()

function(aula_windows_resources name)
  aula_program_text(title ${name} title)
  aula_windows_icon(aula-${AULA_PROGRAM_${name}_ICON} ico)
  set(AULA_RC_NAME ${name})
  set(AULA_RC_TITLE "${title}")
  set(AULA_RC_ICON ${ico})
  set(AULA_RC_MANIFEST ${CMAKE_SOURCE_DIR}/packaging/windows/aula.manifest)
  string(REPLACE "." "," AULA_RC_VERSION_COMMAS "${PROJECT_VERSION},0")
  set(rc ${CMAKE_BINARY_DIR}/windows/${name}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  target_sources(${name} PRIVATE ${rc})
  add_dependencies(${name} aula-${AULA_PROGRAM_${name}_ICON}-ico)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ico};${AULA_RC_MANIFEST}")
endfunction()
