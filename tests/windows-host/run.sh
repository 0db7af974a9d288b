#!/usr/bin/env bash
# Runs the host under wine in a folder laid out as the game ships nimbrel.dll: the program,
# nimbrel.dll and the stand-in steam_api.dll (steam_api64.dll) side by side, in the build's wine
# session (tests/wine/session.sh). Exits 77 (skipped) where this machine cannot run that wine.
#
# Usage: run.sh WINE NIMBREL_DLL STEAM_API_DLL CASES WORK_DIRECTORY WINE_PREFIX HOST_EXE [HOST_FILE...]
set -u
wine=$1 nimbrel=$2 steam_api=$3 cases=$4 work=$5 prefix=$6
shift 6
host=$1
session=$(dirname "$(realpath "$0")")/../wine/session.sh

bash "$session" usable "$wine" "$prefix" || exit 77
source "$session" env "$wine" "$prefix"

rm -rf "$work"
mkdir -p "$work"
cp "$@" "$nimbrel" "$steam_api" "$cases" "$work/"
cd "$work"
started=$(date +%s)
# The host's first act is this line; a failure before it is wine's, after it the host's own.
wine_started='^windows_host: started'
# One run's limit catches a hang; the test's budget bounds every run together (session.sh).
# Where 32-bit programs are emulated, qemu-user runs a threaded wine program unreliably (as it
# does the 32-bit Java VM): the x86 host then leaves out its race between threads.
race=()
if [ "$(basename "$wine")" = wine ] && [ "$("$(dirname "$(realpath "$0")")/../../scripts/i386-mode")" = emulated ]; then
  race=(no-race)
fi
wine_run 1800 "$wine" "$(basename "$host")" nimbrel.dll "$(basename "$cases")" "${race[@]}"
status=$?
echo "ran in $(( $(date +%s) - started )) s"
exit $status
