#!/bin/sh

# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The web page's sizes, plain and gzip-compressed (what a web server sends), after ./aula web:
#   bench/web/sizes.sh [build-web]
# The page's module holds all the programs; for comparison the script also builds
# sinusoid's module alone (build-web/bin/), which the page does not use.
set -eu
build=${1:-build-web}
[ -f "$build/aula.html" ] || { echo "no page in $build: run ./aula web first" >&2; exit 2; }
# Debian's Emscripten finds its JavaScript tools (acorn) there, as in web/build.sh.
NODE_PATH=/usr/share/nodejs cmake --build "$build" --target sinusoid >/dev/null
printf '%-28s %10s %10s\n' file bytes gzip
for file in "$build"/page/programs/* "$build/aula.html" "$build"/bin/sinusoid.*; do
  printf '%-28s %10d %10d\n' "${file#"$build"/}" "$(wc -c <"$file")" "$(gzip -9 -c "$file" | wc -c)"
done
