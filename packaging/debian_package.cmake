# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package, made by CPack from the same install rules: build/aula_VERSION_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME aula)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${AULA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching programs for electrotechnics classes, in Italian")
# Debian wants the long description in lines of at most 80 characters, CPack's
# leading blank included; the programs and their count come from the file programs.
set(AULA_DEBIAN_PROGRAMS)
foreach(program IN LISTS AULA_PROGRAMS)
  list(APPEND AULA_DEBIAN_PROGRAMS "${program}, ${AULA_PROGRAM_${program}_SHOWS}")
endforeach()
list(JOIN AULA_DEBIAN_PROGRAMS "${AULA_SEMICOLON} " AULA_DEBIAN_PROGRAMS)
aula_wrapped(CPACK_PACKAGE_DESCRIPTION 79
  "${AULA_COUNT_ENGLISH_CAPITAL} small interactive programs for electrotechnics classes, as they ran"
  "on a DOS PC with a VGA screen: they talk to the student in Italian on an 80 x 25"
  "text screen and show the result on a 640 x 480, 16-colour graphics screen."
  "The programs: ${AULA_DEBIAN_PROGRAMS}. Each program has a menu entry that starts it"
  "in a window${AULA_SEMICOLON} from a shell it can also draw in the terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link (SDL2, libsixel, the C++ runtime) become Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A library the programs open only when a run wants it is no dependency of theirs.
if(SIXEL_FOUND)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsixel1)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
