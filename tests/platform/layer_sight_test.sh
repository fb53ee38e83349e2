#!/bin/sh
# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Whether a layer of the platform, or a program, sees a header: layer_sight.cpp,
# which includes HEADER and nothing else, is compiled with the include folders of
# one target (joined with ':'). "seen" expects it to compile; "unseen" expects the
# compiler to find no such header, and to fail for no other reason.
#   tests/platform/layer_sight_test.sh COMPILER SOURCE HEADER seen|unseen FOLDERS
set -eu
compiler=$1
source=$2
header=$3
expected=$4
folders=$5
set --
old_ifs=$IFS
IFS=:
for folder in $folders; do
  set -- "$@" "-I$folder"
done
IFS=$old_ifs
if output=$("$compiler" -std=c++20 -fsyntax-only "-DAULA_SIGHT_HEADER=\"$header\"" "$@" \
            "$source" 2>&1); then
  found=seen
else
  case $output in
    # GCC's words, then clang's.
    *"$header: No such file or directory"* | *"'$header' file not found"*) found=unseen ;;
    *) found="a failure of another kind" ;;
  esac
fi
if [ "$found" != "$expected" ]; then
  echo "$header: expected $expected, found $found, with -I of: $folders" >&2
  printf '%s\n' "$output" >&2
  exit 1
fi
