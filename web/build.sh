#!/bin/sh

# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the web page with Emscripten into build-web/ (or the folder given):
# page/ to serve from a web server (aula-web.zip holds it), aula.html to open as a file.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$here/build-web"}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

if ! command -v emcmake >/dev/null || ! command -v node >/dev/null; then
  echo "aula: the web page needs Emscripten and Node.js: apt-get install emscripten" >&2
  exit 2
fi
# Debian's Emscripten finds its JavaScript tools (acorn) there.
export NODE_PATH=/usr/share/nodejs

log="$out/build.log"
mkdir -p "$out"
# What the page takes from npm, as web/package-lock.json pins it: installed again
# whenever the lock file is newer than what npm last installed from it.
installed="$here/web/node_modules/.package-lock.json"
if { [ ! -f "$installed" ] || [ "$here/web/package-lock.json" -nt "$installed" ]; } &&
   ! (cd "$here/web" && npm ci --no-audit --no-fund) >"$log" 2>&1; then
  cat "$log" >&2
  echo "aula: the page's packages could not be installed from npm (the log is in $log)" >&2
  exit 1
fi
if ! { emcmake cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=MinSizeRel &&
       cmake --build "$out" -j "$jobs"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "aula: the web build failed (the log is in $log)" >&2
  exit 1
fi
echo "aula: the page is in $out/page (serve it, e.g. python3 -m http.server -d $out/page)" >&2
echo "aula: the same folder in one archive is $out/aula-web.zip (for a school's web server)" >&2
echo "aula: the one-file page is $out/aula.html (opens from a folder or a USB stick)" >&2
