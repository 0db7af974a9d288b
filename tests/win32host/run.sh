#!/usr/bin/env bash
# Runs the win32 host under 32-bit wine in a folder laid out as the game ships
# nimbrel.dll: the program, nimbrel.dll and steam_api.dll side by side.
# Exits 77 (skipped) where the kernel cannot run 32-bit programs.
#
# Usage: run.sh HOST_EXE NIMBREL_DLL STEAM_API_DLL CASES WORK_DIRECTORY WINE_PREFIX
set -u
host=$1 nimbrel=$2 steam_api=$3 cases=$4 work=$5 prefix=$6
here=$(dirname "$(realpath "$0")")

if ! "$here/../../scripts/runs-i386"; then
  echo "skipped: this kernel does not run 32-bit programs"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"
cp "$host" "$nimbrel" "$steam_api" "$cases" "$work/"

export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
# One prefix per build directory, made once (slow); tests running side by side wait for it.
(
  flock 9
  [ -d "$WINEPREFIX" ] || /usr/lib/wine/wine wineboot --init >/dev/null 2>&1
) 9>"$prefix.lock"

cd "$work"
/usr/lib/wine/wine "$(basename "$host")" nimbrel.dll "$(basename "$cases")"
status=$?
/usr/lib/wine/wineserver -k 2>/dev/null
exit $status
