#!/bin/sh

# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The first start of a program on a fresh clone: the time from nothing built to the
# program's end, as a newcomer meets it.
#   bench/first_start.sh [REVISION...]     (default: HEAD)
# Each revision is cloned from this repository into a folder of its own, removed
# afterwards, and `AULA_SCREEN=headless ./aula emptycap </dev/null` is timed there
# (the run ends at its first key wait):
# wall time, and the CPU time of the build and the run together.
set -eu
repository=$(cd "$(dirname "$0")/.." && pwd)
[ "$#" -gt 0 ] || set -- HEAD
work=$(mktemp -d "${TMPDIR:-/tmp}/aula-first-start-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
printf '%-12s %10s %10s %10s\n' revision wall_s user_s system_s
for revision in "$@"; do
  clone="$work/clone"
  git clone -q "$repository" "$clone"
  git -C "$clone" checkout -q "$(git -C "$repository" rev-parse "$revision")"
  # Without keys the run ends at its first key wait, with status 2; a failed build says 1.
  status=0
  (cd "$clone" && AULA_SCREEN=headless /usr/bin/time -f '%e %U %S' -o "$work/time" \
     ./aula emptycap </dev/null >/dev/null 2>"$work/err") || status=$?
  if [ "$status" -ne 2 ]; then
    cat "$work/err" >&2
    exit 1
  fi
  read -r wall user system <<EOF
$(tail -n 1 "$work/time")
EOF
  printf '%-12s %10s %10s %10s\n' "$(git -C "$repository" rev-parse --short "$revision")" \
    "$wall" "$user" "$system"
  rm -rf "$clone"
done
