#!/bin/sh

# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later

# ./aula against the list of programs: alone it names its commands and lists each
# program with what it shows, and it refuses a name that is not in the list with
# status 2 and the list, before building.
#   tests/aula_command_test.sh SOURCE_DIR
set -eu
root=$1
listing=$("$root/aula")
names=$(sed -n 's/^program: *//p' "$root/programs")
shown=$(sed -n 's/^shows: *//p' "$root/programs")
[ -n "$names" ] && [ "$(printf '%s\n' "$names" | wc -l)" -eq "$(printf '%s\n' "$shown" | wc -l)" ]
printf '%s\n' "$shown" | while IFS= read -r shows; do
  name=$(printf '%s\n' "$names" | head -n 1)
  names=$(printf '%s\n' "$names" | tail -n +2)
  if ! printf '%s\n' "$listing" | grep -qxF "  $(printf '%-12s' "$name") $shows"; then
    echo "./aula does not list $name with \"$shows\" as the file programs has it" >&2
    exit 1
  fi
done
status=0
refusal=$("$root/aula" no-such-program 2>&1) || status=$?
if [ "$status" -ne 2 ]; then
  echo "./aula no-such-program ended with status $status, not 2" >&2
  exit 1
fi
printf '%s\n' "$refusal" | grep -qF 'there is no program called "no-such-program"'
printf '%s\n' "$refusal" | grep -qF "  $(sed -n 's/^program: *//p' "$root/programs" | head -n 1) "
# ./aula alone names every command.
for command in "./aula PROGRAM" "./aula test" "./aula web" "./aula package" "./aula windows"; do
  if ! printf '%s\n' "$listing" | grep -qF "$command"; then
    echo "./aula alone does not name \"$command\"" >&2
    exit 1
  fi
done
