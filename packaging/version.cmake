# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The version of aula is the one at the top of packaging/changelog, so that the
# package, the metadata and the build never disagree. Read before project().
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog AULA_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT AULA_CHANGELOG_TOP MATCHES "^aula \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
  message(FATAL_ERROR "aula: packaging/changelog must start with \"aula (X.Y.Z) ...\"")
endif()
set(AULA_VERSION ${CMAKE_MATCH_1})

# The maintainer and the date of that entry (its trailer line), the date as YYYY-MM-DD
# for the AppStream release.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog AULA_CHANGELOG_TRAILERS REGEX "^ -- ")
list(GET AULA_CHANGELOG_TRAILERS 0 AULA_CHANGELOG_TRAILER)
if(NOT AULA_CHANGELOG_TRAILER MATCHES "^ -- (([^<]+) <[^>]+>)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "aula: the first entry of packaging/changelog has no date line")
endif()
# Whoever signs the newest entry is the maintainer, everywhere the package names one.
set(AULA_MAINTAINER ${CMAKE_MATCH_1})
set(AULA_MAINTAINER_NAME ${CMAKE_MATCH_2})
set(AULA_DAY ${CMAKE_MATCH_3})
set(AULA_MONTH_NAME ${CMAKE_MATCH_4})
set(AULA_YEAR ${CMAKE_MATCH_5})
set(AULA_MONTH_NAMES Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND AULA_MONTH_NAMES ${AULA_MONTH_NAME} AULA_MONTH)
math(EXPR AULA_MONTH "${AULA_MONTH} + 1")
math(EXPR AULA_DAY "${AULA_DAY} + 0")
foreach(part AULA_MONTH AULA_DAY)
  if(${part} LESS 10)
    set(${part} "0${${part}}")
  endif()
endforeach()
set(AULA_RELEASE_DATE "${AULA_YEAR}-${AULA_MONTH}-${AULA_DAY}")
