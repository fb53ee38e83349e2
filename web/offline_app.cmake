# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The served page as an app to install, that works with no network: its manifest and
# icons, the service worker that keeps every file of page/ (written once the rest of
# the page is built), and aula-web.zip of the folder for a school's web server.
# Included from web/CMakeLists.txt, after the page's files and modules.
set(AULA_ICON_SOURCES ${CMAKE_SOURCE_DIR}/packaging/icons)
# The manifest is written by page_programs.cmake, with a shortcut for each program.
set(OFFLINE_APP_COPIES ${PAGE_DIR}/manifest.webmanifest)
# The page's own icon, and each program's for its shortcut.
set(PAGE_ICON_FAMILIES phasor ${AULA_PROGRAM_ICONS})
list(REMOVE_DUPLICATES PAGE_ICON_FAMILIES)
set(PAGE_ICONS)
foreach(family IN LISTS PAGE_ICON_FAMILIES)
  list(APPEND PAGE_ICONS ${AULA_ICON_SOURCES}/aula-${family}.svg
       ${AULA_ICON_SOURCES}/png/aula-${family}-192.png ${AULA_ICON_SOURCES}/png/aula-${family}-512.png)
endforeach()
foreach(icon IN LISTS PAGE_ICONS)
  get_filename_component(name ${icon} NAME)
  add_custom_command(OUTPUT ${PAGE_DIR}/icons/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${PAGE_DIR}/icons/${name}
                     DEPENDS ${icon})
  list(APPEND OFFLINE_APP_COPIES ${PAGE_DIR}/icons/${name})
endforeach()

add_custom_command(
  OUTPUT ${PAGE_DIR}/sw.js
  COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/service_worker.mjs
          ${CMAKE_CURRENT_SOURCE_DIR}/service_worker.js ${PAGE_DIR} sw.js
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/service_worker.mjs ${CMAKE_CURRENT_SOURCE_DIR}/service_worker.js
          ${PAGE_COPIES} ${OFFLINE_APP_COPIES} aula_module)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/aula-web.zip
  COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/aula-web.zip
  COMMAND ${CMAKE_COMMAND} -E chdir ${PAGE_DIR}
          ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/aula-web.zip --format=zip .
  DEPENDS ${PAGE_DIR}/sw.js)
add_custom_target(offline_app ALL DEPENDS ${PAGE_DIR}/sw.js ${CMAKE_BINARY_DIR}/aula-web.zip)
