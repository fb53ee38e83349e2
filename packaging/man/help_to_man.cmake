# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The programs' Italian help (help/*.md, the small Markdown help/README.md describes)
# as man page text, for the Italian manual: the same words the page shows.

# Text as roff reads it: a backslash as \e, `typed` in bold, a line's leading dot kept.
function(aula_roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# aula_help_to_man(OUT FILE TITLE_MACRO SECTION_MACRO): the file's "# Title" after
# TITLE_MACRO (.SS, or .SH), each "## Section" after SECTION_MACRO (a bold lead-in, or
# .SS), its paragraphs and its lists' items.
function(aula_help_to_man out file title_macro section_macro)
  file(READ ${file} content)
  string(REGEX REPLACE "<!--[^>]*-->\n?" "" content "${content}")
  string(REPLACE ";" "\\;" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(roff "")
  set(in_text FALSE)  # within a paragraph or an item, whose next line goes on with it
  foreach(line IN LISTS lines)
    if(line MATCHES "^# (.*)")
      set(title "${CMAKE_MATCH_1}")
      if(title_macro STREQUAL ".SH")
        string(TOUPPER "${title}" title)
      endif()
      string(APPEND roff "${title_macro} ${title}\n")
      set(in_text FALSE)
    elseif(line MATCHES "^## (.*)")
      if(section_macro STREQUAL ".SS")
        string(APPEND roff ".SS ${CMAKE_MATCH_1}\n")
      else()
        string(APPEND roff ".PP\n.B \"${CMAKE_MATCH_1}\"\n")
      endif()
      set(in_text FALSE)
    elseif(line MATCHES "^- (.*)")
      aula_roff_text(text "${CMAKE_MATCH_1}")
      string(APPEND roff ".IP \\(bu 2\n${text}\n")
      set(in_text TRUE)
    elseif(line MATCHES "^[ \t]*$")
      set(in_text FALSE)
    else()
      string(STRIP "${line}" line)
      aula_roff_text(text "${line}")
      if(NOT in_text)
        string(APPEND roff ".PP\n")
      endif()
      string(APPEND roff "${text}\n")
      set(in_text TRUE)
    endif()
  endforeach()
  set(${out} "${roff}" PARENT_SCOPE)
endfunction()
