#!/bin/sh
# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# installer_test.sh WINE SOURCE_DIR WINDOWS_BUILD NATIVE_BIN_DIR
# aula-setup.exe run silently in the tests' wine prefix: the programs in Program
# Files, a Start-menu entry with each one's Italian name for every user, the entry
# among the installed programs; an installed program runs as the native one does;
# the uninstaller, run silently, takes it all away again.
set -eu
wine=$1 source=$2 build=$3 native=$4
drive="$WINEPREFIX/drive_c"
installed="$drive/Program Files/aula"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/aula"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\aula'
work=$(mktemp -d "${TEST_TMPDIR:-/tmp/}aula-installer-XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "installer_test: $*" >&2
  failed=1
}
# A program's Italian title, its "title:" line in the file programs.
title_of() {
  awk -v name="$1" '/^program:/ { sub(/^program:[ \t]*/, ""); this = $0 }
                    /^title:/ && this == name { sub(/^title:[ \t]*/, ""); print }' "$source/programs"
}
programs=$(sed -n 's/^program:[[:blank:]]*//p' "$source/programs")

"$wine" "$build/aula-setup.exe" /S || fail "the installer ended with status $?"
for program in $programs; do
  cmp -s "$build/bin/$program.exe" "$installed/$program.exe" || fail "$program.exe is not installed"
  [ -f "$menu/$(title_of "$program").lnk" ] || fail "no Start-menu entry \"$(title_of "$program")\""
done
[ -f "$installed/LEGGIMI.txt" ] || fail "LEGGIMI.txt is not installed"
"$wine" reg query "$key" /v DisplayName >"$work/key" 2>&1 || fail "aula is not among the installed programs"
grep -q 'UninstallString\|DisplayName' "$work/key" || fail "the uninstall entry has no name: $(cat "$work/key")"

# An installed program, headless, gives the native build's output and snapshots.
run_sinusoid() {
  side=$1
  shift
  printf '45\n' | AULA_SCREEN=headless AULA_KEYS='x x x x' AULA_SNAPSHOTS="$work/$side" "$@" \
    >"$work/$side.out" || fail "the $side sinusoid ended with status $?"
}
run_sinusoid native "$native/sinusoid"
run_sinusoid installed "$wine" "$installed/sinusoid.exe"
cmp -s "$work/native.out" "$work/installed.out" || fail "the installed sinusoid writes another output"
diff -r "$work/native" "$work/installed" >/dev/null || fail "the installed sinusoid writes other snapshots"

# In place (_?=, which takes the rest of the command line as it is, unquoted: hence
# two words), so that it ends before the checks; it cannot remove itself then.
"$wine" "$installed/disinstalla.exe" /S '_?=C:\Program' 'Files\aula' ||
  fail "the uninstaller ended with status $?"
for program in $programs; do
  [ ! -e "$installed/$program.exe" ] || fail "$program.exe is left after the uninstaller"
done
[ ! -e "$menu" ] || fail "the Start-menu folder is left after the uninstaller"
if "$wine" reg query "$key" >/dev/null 2>&1; then fail "aula is still among the installed programs"; fi
rm -rf "$installed"
exit "$failed"
