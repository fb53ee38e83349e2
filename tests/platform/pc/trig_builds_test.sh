#!/bin/sh
# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# pc::sin and pc::cos give the same bits in the three builds: trig_bits built
# here for Windows (mingw-w64, run under wine) and for the page (Emscripten, run
# by node) prints the line the native build's prints.
# Usage: trig_builds_test.sh SOURCE_DIR NATIVE_TRIG_BITS
set -eu
source_dir=$1
native=$2
folder=$(mktemp -d "${TEST_TMPDIR:-/tmp/}trig_builds.XXXXXX")
trap 'WINEPREFIX="$folder/wine" wineserver -k 2>/dev/null || true; rm -rf "$folder"' EXIT
sources="$source_dir/tests/platform/pc/trig_bits.cpp"
for file in trig trig_accurate trig_fixed trig_reduction trig_tables; do
  sources="$sources $source_dir/platform/pc/$file.cpp"
done
flags="-std=c++20 -O2 -ffp-contract=off -I$source_dir"
expected=$("$native")
echo "native:  $expected"

# shellcheck disable=SC2086 # the lists are meant to split
x86_64-w64-mingw32-g++-posix $flags -static -o "$folder/trig_bits.exe" $sources
windows=$(WINEPREFIX="$folder/wine" WINEDEBUG=-all wine "$folder/trig_bits.exe" 2>"$folder/wine.log" |
  tr -d '\r') || { cat "$folder/wine.log" >&2; exit 1; }
echo "windows: $windows"

# The module is compiled optimized and linked as is.
objects=
for file in $sources; do
  object="$folder/$(basename "$file" .cpp).o"
  # shellcheck disable=SC2086
  em++ $flags -c -o "$object" "$file"
  objects="$objects $object"
done
# shellcheck disable=SC2086
em++ -o "$folder/trig_bits.js" $objects
page=$(node --no-experimental-fetch "$folder/trig_bits.js")
echo "page:    $page"

[ "$windows" = "$expected" ] && [ "$page" = "$expected" ]
