#!/bin/bash
# Checks that the stand-in shows what the real client library shows, every one of its flat
# functions, and besides them only the entry points of its own control (namespace standin): a
# library linked against it can bind to nothing else of it, as against the real one.
# Usage: check-standin-exports.sh NM CXXFILT CLIENT_DEF STANDIN
set -euo pipefail
nm=$1 cxxfilt=$2 client_def=$3 standin=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sed -n 's/^ \+\([A-Za-z_][A-Za-z0-9_]*\)$/\1/p' "$client_def" | sort -u >"$work/client"
[ -s "$work/client" ] || { echo "no flat functions read from $client_def" >&2; exit 1; }
"$nm" -D --defined-only "$standin" | awk '{print $3}' | sort -u >"$work/exports"

comm -23 "$work/client" "$work/exports" >"$work/missing"
comm -13 "$work/client" "$work/exports" >"$work/others"
"$cxxfilt" <"$work/others" | paste "$work/others" - | awk -F'\t' '$2 !~ /^standin::/ {print $2}' >"$work/extra"
echo "$(wc -l <"$work/exports") exports: $(comm -12 "$work/client" "$work/exports" | wc -l) flat functions," \
     "$(($(wc -l <"$work/others") - $(wc -l <"$work/extra"))) of the control"
failed=0
if [ -s "$work/missing" ]; then
  sed 's/^/  missing flat function /' "$work/missing" >&2
  failed=1
fi
if [ -s "$work/extra" ]; then
  head -20 "$work/extra" | sed 's/^/  exports /' >&2
  echo "  ($(wc -l <"$work/extra") exports neither a flat function nor the control's)" >&2
  failed=1
fi
exit $failed
