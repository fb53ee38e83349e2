# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The page's parts made from the file programs, written into page/ at configure time:
# index.html with a card for each program and their count, programs.css with each
# card's picture (the drawing in the program's folder, inline), the manifest with a
# shortcut for each, and programs.js with each program's sentences for screen readers
# (spoken.js reads them). Included from web/CMakeLists.txt, which sets PAGE_DIR.
set(AULA_PAGE_CARDS)
set(AULA_PAGE_PICTURES)
set(AULA_MANIFEST_SHORTCUTS)
set(AULA_PAGE_SPOKEN)
foreach(program IN LISTS AULA_PROGRAMS)
  aula_program_text(title ${program} title)
  aula_program_text(line ${program} line)
  aula_xml_text(card_title "${title}")
  aula_xml_text(card_line "${line}")
  string(APPEND AULA_PAGE_CARDS
    "    <li><button class=\"program\" type=\"button\" data-program=\"${program}\">\n"
    "      <span class=\"figure figure-${program}\" aria-hidden=\"true\"></span>\n"
    "      <span class=\"title\">${card_title}</span>\n"
    "      <span class=\"line\">${card_line}</span>\n"
    "      <span class=\"name\">${program}</span>\n"
    "    </button></li>\n")

  # The drawing as a data: address, its comments and the blanks between its elements left out.
  set(picture ${CMAKE_SOURCE_DIR}/${AULA_PROGRAM_${program}_FOLDER}/${AULA_PROGRAM_${program}_PICTURE})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${picture})
  file(READ ${picture} svg)
  string(REGEX REPLACE "<!--[^>]*-->" "" svg "${svg}")
  string(REGEX REPLACE ">[ \t\r\n]+<" "><" svg "${svg}")
  string(STRIP "${svg}" svg)
  foreach(pair "%;%25" "#;%23" "<;%3C" ">;%3E" "\";'")
    list(GET pair 0 from)
    list(GET pair 1 to)
    string(REPLACE "${from}" "${to}" svg "${svg}")
  endforeach()
  string(APPEND AULA_PAGE_PICTURES
         ".figure-${program} { background-image: url(\"data:image/svg+xml,${svg}\"); }\n")

  aula_json_string(name "${title}")
  set(icon icons/aula-${AULA_PROGRAM_${program}_ICON}-192.png)
  list(APPEND AULA_MANIFEST_SHORTCUTS
       "    { \"name\": ${name}, \"url\": \"./#${program}\",\n      \"icons\": [{ \"src\": \"${icon}\", \"sizes\": \"192x192\", \"type\": \"image/png\" }] }")

  # A sentence moves on at any key, or only at the key it names first: "(Enter) ...".
  string(APPEND AULA_PAGE_SPOKEN "  ${program}: {\n    spoken: [\n")
  foreach(sentence IN LISTS AULA_PROGRAM_${program}_SPOKEN)
    string(REPLACE "${AULA_SEMICOLON}" ";" sentence "${sentence}")
    set(next key)
    if(sentence MATCHES "^\\(([^)]+)\\)[ \t]*(.*)$")
      set(next "${CMAKE_MATCH_1}")
      set(sentence "${CMAKE_MATCH_2}")
    endif()
    aula_json_string(says "${sentence}")
    aula_json_string(next "${next}")
    string(APPEND AULA_PAGE_SPOKEN "      { says: ${says}, next: ${next} },\n")
  endforeach()
  string(APPEND AULA_PAGE_SPOKEN "    ],\n")
  if(DEFINED AULA_PROGRAM_${program}_SPOKEN_AGAIN)
    math(EXPR again "${AULA_PROGRAM_${program}_SPOKEN_AGAIN} - 1")
    string(APPEND AULA_PAGE_SPOKEN "    again: ${again},\n")
  endif()
  string(APPEND AULA_PAGE_SPOKEN "  },\n")
endforeach()
list(JOIN AULA_MANIFEST_SHORTCUTS ",\n" AULA_MANIFEST_SHORTCUTS)

configure_file(index.html.in ${PAGE_DIR}/index.html @ONLY)
file(WRITE ${PAGE_DIR}/programs.css
     "/* Made by the build from the file programs: each card's picture. */\n${AULA_PAGE_PICTURES}")
configure_file(manifest.webmanifest.in ${PAGE_DIR}/manifest.webmanifest @ONLY)
file(CONFIGURE OUTPUT ${PAGE_DIR}/programs.js @ONLY CONTENT [[
// Made by the build from the file programs: what the page says to a screen reader at
// each graphics screen of each program, in order, and the key that moves on to the
// next ("key": any); after the last, the sentences start again at "again", if any.
"use strict";

window.aulaPrograms = {
@AULA_PAGE_SPOKEN@};
]])
