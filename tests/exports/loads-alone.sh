#!/bin/bash
# Loads nimbrel as it ships, beside a client library of nothing but the flat functions, into a C
# program that holds no C++ runtime (bare_host), every symbol bound at once: what a player's
# process with a VM that keeps its runtime hidden does. The file is the one the build installs,
# stripped, where the build installs one; else the one it built.
# Usage: loads-alone.sh CMAKE BUILD WORK READELF NM HOST CLIENT BUILT_LIBRARY [EMULATOR...]
set -euo pipefail
cmake=$1 build=$2 work=$3 readelf=$4 nm=$5 host=$6 client=$7 built=$8
shift 8
library_name=$(basename "$built")
client_name=$(basename "$client")

rm -rf "$work"
mkdir -p "$work/installed" "$work/game"
"$cmake" --install "$build" --prefix "$work/installed" --strip >/dev/null
if [ -f "$work/installed/$library_name" ]; then
  echo "loading the installed $library_name"
  cp "$work/installed/$library_name" "$work/game/"
else
  echo "loading the built $library_name: this build installs none"
  cp "$built" "$work/game/"
fi
cp "$client" "$work/game/$client_name"

failed=0
# Nothing in the host itself brings a C++ runtime along.
needed=$("$readelf" -d "$host" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
echo "bare_host needs: $needed"
case " $needed" in
  *" libstdc++"* | *" libgcc_s"* | *" libc++"*)
    echo "bare_host itself needs a C++ runtime" >&2
    failed=1 ;;
esac
# The client shows its flat functions only, as the real library does.
others=$("$nm" -D --defined-only "$work/game/$client_name" | awk '$3 !~ /^Steam/ {print $3}' | tr '\n' ' ')
if [ -n "$others" ]; then
  echo "$client_name exports more than the flat functions: $others" >&2
  failed=1
fi
[ $failed = 0 ] || exit 1

mapfile -t exports < <("$nm" -D --defined-only "$work/game/$library_name" | awk '{print $3}')
echo "${#exports[@]} exports to find"
[ ${#exports[@]} -gt 0 ] || { echo "$library_name exports nothing" >&2; exit 1; }
"$@" "$host" "$work/game/$library_name" "$work/game/$client_name" "${exports[@]}"
