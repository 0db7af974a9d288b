#!/usr/bin/env bash
# A game crashes inside the shipped libnimbrel.so, and its crash report reads as the studio would
# read a player's: the VM's error file names our frames as libnimbrel.so+OFFSET, and each resolves,
# from the shipped file and the symbols archive alone, to a function and line of our sources; the
# outermost, to the native the game called.
#
# Usage: crash.sh CMAKE BUILD WORK SOURCE SYMBOLIZER JAVA CLASS_PATH CLIENT_LIBRARY
#   CLASS_PATH      the crashing game (net.quorlen.release.Crash) and nimbrel's classes
#   CLIENT_LIBRARY  the stand-in steam_api, put beside nimbrel as the game ships the real one
set -u
here=$(dirname "$(realpath "$0")")
source "$here/../../launcher/tests/lib.sh"
source "$here/pack.sh"
cmake=$1 build=$2 work=$3 source=$4 symbolizer=$5 java=$6 class_path=$7 client_library=$8
native=Java_net_quorlen_steam_SteamApps_BIsLowViolence

rm -rf "$work"
mkdir -p "$work/game" "$work/symbols"
scratch=$work
pack_archive "$cmake" "$build" "$work" || exit
archive=$(<"$build/release-archive.txt")
(cd "$work/game" && "$cmake" -E tar xf "../$archive") &&
  (cd "$work/symbols" && "$cmake" -E tar xf "../${archive%.tar.gz}-symbols.tar.gz") || check "both archives open" 0 1
cp "$client_library" "$work/game/"

# An address where nothing is mapped, for the handle: the native reads the interface's table there.
run_in "$work" "$java" -Xcheck:jni -XX:-CreateCoredumpOnCrash -XX:ErrorFile="$work/hs_err.log" \
  -Djava.library.path="$work/game" -cp "$class_path" net.quorlen.release.Crash 0x18
check "the game crashed and the VM wrote its error file" "yes" \
  "$([ "$code" != 0 ] && [ -s "$work/hs_err.log" ] && echo yes || echo "no: exit $code, $out $err")"
check "no JNI warning" "" "$(grep -i 'warning' <<<"$out$err")"

# Our frames, innermost first, as the VM names them in the error file's list of native frames.
sed -n 's/^C  \[libnimbrel\.so+\(0x[0-9a-f]*\)\].*/\1/p' "$work/hs_err.log" >"$work/offsets"
check "the crash is in libnimbrel.so" yes "$(grep -q '^# C  \[libnimbrel\.so+' "$work/hs_err.log" && echo yes || echo no)"
check "the error file names frames of libnimbrel.so" yes "$([ -s "$work/offsets" ] && echo yes || echo no)"
# The outermost is the native; any inside it, of ours.
awk -v native="$native" '{ frames[NR] = $1 } END { for (i = 1; i < NR; i++) print frames[i], "?"; if (NR) print frames[NR], native }' \
  "$work/offsets" >"$work/frames"
run_in "$work" python3 "$here/resolve_frames.py" "$source" "$work/game" "$symbolizer" \
  --debug-file-directory="$work/symbols" --obj=libnimbrel.so <"$work/frames"
check "the crash's frames resolve to our functions and lines" 0 "$code"
printf '%s\n' "$out"
[ "$code" = 0 ] || printf '%s\n' "$err" >&2
finish
