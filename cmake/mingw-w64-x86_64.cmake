# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The programs for 64-bit Windows, cross-built with Debian's mingw-w64 (the POSIX
# threads variant, g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# (./aula windows does it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(AULA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${AULA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${AULA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${AULA_MINGW_TRIPLET}-windres)

# Libraries and headers come from the mingw tree only, never from the build machine's
# own (its SDL2, giflib or libsixel are Linux libraries); programs come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${AULA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config looks in the mingw tree alone.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${AULA_MINGW_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The tests run the programs through wine.
find_program(AULA_WINE NAMES wine wine64)
set(CMAKE_CROSSCOMPILING_EMULATOR ${AULA_WINE})
