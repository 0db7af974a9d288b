#!/usr/bin/env bash
# A crash inside the shipped nimbrel.dll, read as the studio would read a player's Windows error
# report: the report names the faulting module and the offset in it (nimbrel.dll+OFFSET), and the
# offset resolves, from the shipped DLL and the symbols archive alone (the PDB beside the DLL in
# the working folder), to the native that crashed and a line of its body.
#
# The crash: the host that drives nimbrel.dll under wine (tests/windows-host/run.sh) calls a
# native on a wrapper whose interface handle is an address where nothing is mapped, and reports the
# fault as Windows does, by module and offset.
#
# Usage: crash_windows.sh CMAKE BUILD WORK SOURCE SYMBOLIZER RUN_HOST WINE PREFIX CLIENT_LIBRARY HOST_FILE...
#   BUILD           the Windows preset's build, which packs the archives
#   RUN_HOST        tests/windows-host/run.sh
#   CLIENT_LIBRARY  the Microsoft-ABI stand-in steam_api DLL
# Exits 77 (skipped) where this machine cannot run the build's wine.
set -u
here=$(dirname "$(realpath "$0")")
source "$here/../../launcher/tests/lib.sh"
source "$here/pack.sh"
cmake=$1 build=$2 work=$3 source=$4 symbolizer=$5 run_host=$6 wine=$7 prefix=$8 client_library=$9
shift 9
native=Java_net_quorlen_steam_SteamApps_BIsLowViolence

rm -rf "$work"
mkdir -p "$work/game"
scratch=$work
pack_archive "$cmake" "$build" "$work" || exit
archive=$(<"$build/release-archive.txt")
(cd "$work/game" && "$cmake" -E tar xf "../$archive" && "$cmake" -E tar xf "../${archive%.zip}-symbols.zip") ||
  check "both archives open" 0 1

cat >"$work/crash.txt" <<'CASES'
case SteamApps.BIsLowViolence()Z
interface 0x18
result 0
CASES
run_in "$work" bash "$run_host" "$wine" "$work/game/nimbrel.dll" "$client_library" "$work/crash.txt" "$work/host" "$prefix" "$@"
[ "$code" = 77 ] && { printf '%s\n' "$out"; exit 77; }
offset=$(grep -o 'nimbrel\.dll+0x[0-9a-f]*' <<<"$out$err" | head -1)
check "the native crashed in nimbrel.dll, and the report names the offset" yes \
  "$([ -n "$offset" ] && echo yes || echo "no: $out $err")"
printf '%s %s\n' "${offset#nimbrel.dll+}" "$native" >"$work/frames"
run_in "$work" python3 "$here/resolve_frames.py" "$source" "$work/game" "$symbolizer" \
  --relative-address --obj=nimbrel.dll <"$work/frames"
check "the crash resolves to the native and its line" 0 "$code"
printf '%s\n' "$out"
[ "$code" = 0 ] || printf '%s\n' "$err" >&2
finish
