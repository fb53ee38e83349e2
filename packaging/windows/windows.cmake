# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a Windows program carries beside its code: its icon (the family of its
# folder, rc/ or phasor/, as the menu entries have it), its manifest and its names.

enable_language(RC)

# The menu entry of a program: the one place its Italian name and its icon are written.
function(aula_desktop_entry name title_variable icon_variable)
  set(entry ${CMAKE_SOURCE_DIR}/packaging/applications/it.elettrotecnica.aula.${name}.desktop)
  file(STRINGS ${entry} title REGEX "^Name=")
  file(STRINGS ${entry} icon REGEX "^Icon=")
  string(REGEX REPLACE "^Name=" "" title "${title}")
  string(REGEX REPLACE "^Icon=" "" icon "${icon}")
  set(${title_variable} "${title}" PARENT_SCOPE)
  set(${icon_variable} "${icon}" PARENT_SCOPE)
endfunction()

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
  aula_desktop_entry(${name} title icon)
  aula_windows_icon(${icon} ico)
  set(AULA_RC_NAME ${name})
  set(AULA_RC_TITLE "${title}")
  set(AULA_RC_ICON ${ico})
  set(AULA_RC_MANIFEST ${CMAKE_SOURCE_DIR}/packaging/windows/aula.manifest)
  string(REPLACE "." "," AULA_RC_VERSION_COMMAS "${PROJECT_VERSION},0")
  set(rc ${CMAKE_BINARY_DIR}/windows/${name}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  target_sources(${name} PRIVATE ${rc})
  add_dependencies(${name} ${icon}-ico)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ico};${AULA_RC_MANIFEST}")
endfunction()
