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
# Beside it goes the symbols archive, of the same kind, named <the archive>-symbols: the debug
# information of each program file in it (the install component "symbols"), which the shipped files
# name, for reading a player's crash report. It is packed by the same rules.
#
# Usage: pack-archive.sh BUILD OUT
#   Writes OUT/<the archive> and OUT/<the symbols archive> and prints their paths, a line each.
#   CMAKE names the cmake that installs (default: the one on PATH).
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

case $archive in
  *.tar.gz) symbols_archive=${archive%.tar.gz}-symbols.tar.gz ;;
  *.zip) symbols_archive=${archive%.zip}-symbols.zip ;;
  *)
    echo "pack-archive.sh: $archive is neither .tar.gz nor .zip" >&2
    exit 1 ;;
esac

staging=$(mktemp -d "$out/.staging.XXXXXX")
trap 'rm -rf "$staging"' EXIT

# pack FOLDER ARCHIVE: FOLDER's files, by the rules above, into OUT/ARCHIVE.
pack() {
  local folder=$1 name=$2 entries
  chmod -R u=rwX,go=rX "$folder"
  find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  entries=$(cd "$folder" && find . -mindepth 1 ! -type d -printf '%P\n' | LC_ALL=C sort)
  rm -f "$out/$name"
  case $name in
    *.tar.gz)
      printf '%s\n' "$entries" |
        tar -C "$folder" --create --file=- --format=gnu --owner=0 --group=0 --numeric-owner \
          --no-recursion --verbatim-files-from --files-from=- |
        gzip -9 --no-name >"$out/$name" ;;
    *.zip)
      printf '%s\n' "$entries" | (cd "$folder" && TZ=UTC0 zip -9 -X -D -q "$out/$name" -@) ;;
  esac
  echo "$out/$name"
}

# The build keeps its debug information; a game folder has no use for it.
"$cmake" --install "$build" --prefix "$staging/shipped" --strip >/dev/null
"$cmake" --install "$build" --prefix "$staging/symbols" --component symbols >/dev/null
pack "$staging/shipped" "$archive"
pack "$staging/symbols" "$symbols_archive"
