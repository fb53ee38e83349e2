#!/bin/sh
# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# ./aula PROGRAM on a fresh copy of the sources, as a teacher starts it the first
# time: it says what it builds and about how long before building, says that the
# programs open in a window, and the program opens its window on an X server.
#   tests/aula_fresh_clone_test.sh SOURCE_DIR
set -eu
source_dir=$1
work=$(mktemp -d "${TEST_TMPDIR:-${TMPDIR:-/tmp}}/aula-fresh-XXXXXX")
server=
program=
finish() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

# The sources as a clone has them: no build folders, no installed node modules.
mkdir "$work/aula"
tar -C "$source_dir" --exclude='./build*' --exclude=.git --exclude=node_modules -cf - . |
  tar -C "$work/aula" -xf -

# A private X server; its display number comes through a pipe once it listens.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
read -r number <"$work/display"
export DISPLAY=:$number

cd "$work/aula"
AULA_BUILD_JOBS=4 HOME="$work" XDG_CONFIG_HOME="$work/config" \
  ./aula sinusoid </dev/null >"$work/stdout" 2>"$work/stderr" &
program=$!
# The script becomes the program (exec): its window carries the same process id.
if ! timeout 900 xdotool search --sync --onlyvisible --pid "$program" >/dev/null 2>&1 ||
   ! kill -0 "$program" 2>/dev/null; then
  echo "./aula sinusoid opened no window; it said:" >&2
  cat "$work/stderr" >&2
  exit 1
fi
kill "$program"
wait "$program" || true
program=

said=$(cat "$work/stderr")
for line in "aula: building sinusoid for the first time on 4 cores: about" \
            "aula: the programs open in a window of their own"; do
  if ! printf '%s\n' "$said" | grep -qF "$line"; then
    printf './aula sinusoid did not say "%s"; it said:\n%s\n' "$line" "$said" >&2
    exit 1
  fi
done
if printf '%s\n' "$said" | grep -qF "cannot be loaded"; then
  printf './aula sinusoid found no window module; it said:\n%s\n' "$said" >&2
  exit 1
fi
