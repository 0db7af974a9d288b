#!/bin/bash
# Checks that each file binds, when it is loaded, only to what every player's process holds for it:
# each undefined dynamic symbol is glibc's (by a GLIBC_ version no newer than the floor the build
# promises), weak, one of the client library's flat functions (unversioned, as the real library
# exports them, and only in a file that needs that library), or, in a sanitized build, the
# sanitizer runtime's. Anything else binds to whatever another library of the process happens to
# export: a C++ runtime, a stand-in's internals.
# Usage: check-undefined.sh FLOOR CLIENT_LIBRARY CLIENT_DEF READELF NM [--runtime LIBRARY]... -- FILE...
#   FLOOR           the newest glibc version allowed (GLIBC_2.17), or "any"
#   CLIENT_LIBRARY  the client library's file name (libsteam_api.so)
#   CLIENT_DEF      the list of its flat functions (bridge/core/steamworks/steam_api.def)
#   --runtime       a sanitizer runtime whose exports the files may bind to
set -euo pipefail
floor=$1 client_library=$2 client_def=$3 readelf=$4 nm=$5
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sed -n 's/^ \+\([A-Za-z_][A-Za-z0-9_]*\)$/\1/p' "$client_def" | sort -u >"$work/client"
[ -s "$work/client" ] || { echo "no flat functions read from $client_def" >&2; exit 1; }
: >"$work/runtime"
while [ "$1" = --runtime ]; do
  "$nm" -D --defined-only "$2" | awk '{print $NF}' >>"$work/runtime"
  shift 2
done
[ "$1" = -- ] || { echo "expected -- before the files" >&2; exit 1; }
shift
sort -u -o "$work/runtime" "$work/runtime"

# Versions compare as glibc numbers them: GLIBC_2.2.5 is older than GLIBC_2.17.
newer_than_floor() {
  [ "$floor" != any ] && [ "$(printf '%s\n' "$1" "$floor" | sort -V | tail -1)" != "$floor" ]
}

failed=0
for file in "$@"; do
  needs_client=no
  dynamic=$("$readelf" -d "$file")
  [[ $dynamic == *"(NEEDED)"*"[$client_library]"* ]] && needs_client=yes
  # The name follows the section index UND; a versioned one reads name@VERSION.
  "$readelf" -W --dyn-syms "$file" |
    awk '{ for (i = 1; i < NF; i++) if ($i == "UND") { print $5, $(i + 1); break } }' >"$work/undefined"
  glibc=0 weak=0 client=0 runtime=0 wrong=()
  while read -r binding symbol; do
    name=${symbol%%@*}
    version=${symbol#"$name"}
    version=${version#@}
    version=${version#@}
    if [ "$binding" = WEAK ]; then
      weak=$((weak + 1))
    elif [[ $version =~ ^GLIBC_[0-9.]+$ ]]; then
      if newer_than_floor "$version"; then
        wrong+=("$symbol (newer than $floor)")
      else
        glibc=$((glibc + 1))
      fi
    elif [ -n "$version" ]; then
      wrong+=("$symbol (a version of no C library)")
    elif [ $needs_client = yes ] && grep -qxF "$name" "$work/client"; then
      client=$((client + 1))
    elif grep -qxF "$name" "$work/runtime"; then
      runtime=$((runtime + 1))
    else
      wrong+=("$name")
    fi
  done <"$work/undefined"
  echo "$file: $glibc from glibc, $weak weak, $client of $client_library, $runtime of the sanitizer runtime"
  # Every file of ours calls the C library: none read means the listing was not understood.
  if [ $glibc = 0 ]; then
    echo "  no glibc symbol read: the symbol listing was not understood" >&2
    failed=1
  fi
  if [ ${#wrong[@]} -gt 0 ]; then
    printf '  binds to what a player'"'"'s process need not hold: %s\n' "${wrong[@]}" >&2
    failed=1
  fi
done
exit $failed
