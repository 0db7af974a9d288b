#!/bin/bash
# Checks that no library of ours lends out the C++ runtime linked into it: none exports a symbol
# that the runtime's archives define (operator new and delete, __cxa_*, the personality routine,
# the type-info vtables, the unwinder). Another library of the process that left one undefined
# would bind to it in place of a runtime of its own. Weak definitions are a library's own template
# instances, which it may show.
# Usage: check-runtime-hidden.sh NM ARCHIVE... -- LIBRARY...
set -euo pipefail
nm=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

: >"$work/runtime"
while [ "$1" != -- ]; do
  "$nm" -g --defined-only --quiet "$1" | awk 'NF == 3 {print $3}' >>"$work/runtime"
  shift
done
shift
sort -u -o "$work/runtime" "$work/runtime"
# Too few names read means the archives were not understood, and the check would see nothing.
if [ "$(wc -l <"$work/runtime")" -lt 1000 ]; then
  echo "only $(wc -l <"$work/runtime") names read from the runtime's archives" >&2
  exit 1
fi
grep -qx '__cxa_begin_catch' "$work/runtime" || { echo "the archives define no __cxa_begin_catch" >&2; exit 1; }

failed=0
for library in "$@"; do
  "$nm" -D --defined-only "$library" | awk '$2 !~ /^[WVwvu]$/ {print $3}' | sort -u >"$work/strong"
  comm -12 "$work/strong" "$work/runtime" >"$work/lent"
  echo "$library: $(wc -l <"$work/strong") strong exports, $(wc -l <"$work/lent") of them the C++ runtime's"
  if [ -s "$work/lent" ]; then
    head -20 "$work/lent" | sed 's/^/  exports /' >&2
    failed=1
  fi
done
exit $failed
