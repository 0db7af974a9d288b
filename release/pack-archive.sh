#!/usr/bin/env bash
# Packs a build's release archive: what its install rules lay out, stripped, at the top of the
# .tar.gz or .zip that the build names (release-archive.txt, written when it is configured).
#
# The archive is the same bytes whoever packs the same build, wherever and whenever: its entries
# come in name order, each with owner and group 0, mode rw-r--r-- (rwxr-xr-x for programs) and the
# time SOURCE_DATE_EPOCH, which is the time of the source's last commit where it is not set. gzip
# writes no file name or time; zip keeps no extra fields (their times and user ids) and writes its
# local times in UTC.
#
# Usage: pack-archive.sh BUILD OUT
#   Writes OUT/<the archive> and prints its path. CMAKE names the cmake that installs (default:
#   the one on PATH).
set -euo pipefail
build=$1
out=$(mkdir -p "$2" && realpath "$2")
cmake=${CMAKE:-cmake}
source_dir=$(dirname "$(realpath "$0")")/..

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if ! SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null); then
    echo "pack-archive.sh: no SOURCE_DATE_EPOCH, and $source_dir is no git checkout to take it from" >&2
    exit 1
  fi
fi
archive=$(<"$build/release-archive.txt")

staging=$(mktemp -d "$out/.staging.XXXXXX")
trap 'rm -rf "$staging"' EXIT
# The build keeps its debug information; a game folder has no use for it.
"$cmake" --install "$build" --prefix "$staging" --strip >/dev/null
chmod -R u=rwX,go=rX "$staging"
find "$staging" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
entries=$(cd "$staging" && find . -mindepth 1 ! -type d -printf '%P\n' | LC_ALL=C sort)

rm -f "$out/$archive"
case $archive in
  *.tar.gz)
    printf '%s\n' "$entries" |
      tar -C "$staging" --create --file=- --format=gnu --owner=0 --group=0 --numeric-owner \
        --no-recursion --verbatim-files-from --files-from=- |
      gzip -9 --no-name >"$out/$archive" ;;
  *.zip)
    printf '%s\n' "$entries" | (cd "$staging" && TZ=UTC0 zip -9 -X -D -q "$out/$archive" -@) ;;
  *)
    echo "pack-archive.sh: $archive is neither .tar.gz nor .zip" >&2
    exit 1 ;;
esac
echo "$out/$archive"
