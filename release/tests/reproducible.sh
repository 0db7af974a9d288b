#!/usr/bin/env bash
# The release is the same bytes wherever and whenever it is built and packed. Each build named here
# is built again, as far as its shipped files need, from a copy of the same sources (the checkout's
# files as they stand) and in a build folder, each of another name and length; the files that ship
# (as built, and as packed) and their symbols archive must equal the first build's byte for byte.
# Each first build is packed twice, minutes apart (the second build runs between), and the two
# packings must be the same. A failure names the first file that differs.
#
# Usage: reproducible.sh SOURCE CMAKE WORK PRESET=BUILD...
#   SOURCE        a git checkout
#   PRESET=BUILD  a build of SOURCE made with the preset PRESET in the folder BUILD, up to date
# Exits 77 (skipped) where a build named is not there.
set -u
here=$(dirname "$(realpath "$0")")
source "$here/../../launcher/tests/lib.sh"
source=$1 cmake=$2 work=$3
shift 3
pack=$here/../pack-archive.sh
builds=("$@")

for pair in "${builds[@]}"; do
  if [ ! -f "${pair#*=}/release-archive.txt" ]; then
    echo "skipped: no ${pair%%=*} build at ${pair#*=} (scripts/test builds every preset before testing)"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work"
scratch=$work

# The first file in which two archives differ: an entry whose contents differ, else the entries'
# names, order, times, owners or modes as tar or zip lists them; nothing where they are the same.
archive_difference() {  # ARCHIVE ARCHIVE
  local a=$1 b=$2 entries_a entries_b entry difference
  cmp -s "$a" "$b" && return
  rm -rf "$work/open-a" "$work/open-b"
  mkdir -p "$work/open-a" "$work/open-b"
  (cd "$work/open-a" && "$cmake" -E tar xf "$a") && (cd "$work/open-b" && "$cmake" -E tar xf "$b") || {
    echo "$(basename "$a") differs and does not open"
    return
  }
  entries_a=$(cd "$work/open-a" && find . ! -type d | LC_ALL=C sort)
  entries_b=$(cd "$work/open-b" && find . ! -type d | LC_ALL=C sort)
  if [ "$entries_a" != "$entries_b" ]; then
    echo "$(basename "$a") holds other files: $(diff <(echo "$entries_a") <(echo "$entries_b") | grep '^[<>]' | head -1)"
    return
  fi
  while read -r entry; do
    if ! cmp -s "$work/open-a/$entry" "$work/open-b/$entry"; then
      echo "${entry#./} in $(basename "$a") differs: $(cmp "$work/open-a/$entry" "$work/open-b/$entry" 2>&1)"
      return
    fi
  done <<<"$entries_a"
  difference=$(diff <(listing "$a") <(listing "$b"))
  echo "$(basename "$a") differs in its entries' order, times, owners, modes or fields:" \
    "$(grep -m1 '^<' <<<"$difference")" "$(grep -m1 '^>' <<<"$difference")"
}

# An archive's entries, a line for each fact of each, with the entry's name.
listing() {  # ARCHIVE
  case $1 in
    *.zip) zipinfo -v "$1" |
             awk '/^Central directory entry #/ { getline; getline; getline; name = $1 }
                  name != "" && /[^ ]/ && !/offset|^ +\(/ { print name ":" $0 }' ;;
    *) tar --list --verbose --full-time --numeric-owner --file="$1" ;;
  esac
}

# The preset's build again from the copied sources: only the shipped files and what makes them (a
# Windows build's trees build only those).
build_again() {  # PRESET FIRST AGAIN
  local preset=$1 first=$2 again=$3 options=() targets=(--target launcher nimbrel)
  if grep -q '^ZENTROBE_SHIPPED_ONLY:' "$first/CMakeCache.txt"; then
    options=(-DZENTROBE_SHIPPED_ONLY=ON)
    targets=(--parallel 1)  # the trees inside build with both cores, one after another
  fi
  (cd "$copied_source" && "$cmake" --preset "$preset" -B "$again" "${options[@]}") >"$again.log" 2>&1 &&
    CMAKE_BUILD_PARALLEL_LEVEL=2 "$cmake" --build "$again" "${targets[@]}" >>"$again.log" 2>&1
}

# Packed now; packed again after the builds below, minutes later.
for pair in "${builds[@]}"; do
  preset=${pair%%=*} first=${pair#*=}
  CMAKE=$cmake bash "$pack" "$first" "$work/$preset-packed-first" >/dev/null || exit
done
packed_first=$(date +%s)

# The checkout's files, tracked or not, as they stand, but none it ignores (the builds).
copied_source=$work/sources-copied-to-a-folder-of-another-name
mkdir -p "$copied_source"
git -C "$source" ls-files -z --cached --others --exclude-standard >"$work/sources.list" || exit
(cd "$source" && tar --null --files-from="$work/sources.list" --ignore-failed-read --create --file=-) 2>/dev/null |
  tar -C "$copied_source" --extract --file=- || exit

for pair in "${builds[@]}"; do
  preset=${pair%%=*} first=${pair#*=}
  archive=$(<"$first/release-archive.txt")
  case $archive in
    *.zip) symbols_archive=${archive%.zip}-symbols.zip ;;
    *) symbols_archive=${archive%.tar.gz}-symbols.tar.gz ;;
  esac
  again=$work/$preset-built-again-in-a-folder-of-another-name
  if ! build_again "$preset" "$first" "$again"; then
    tail -30 "$again.log" >&2
    check "$preset built again in $again" 0 1
    continue
  fi
  # The files that ship as the build leaves them, debug information and all, and their PDB.
  while read -r entry; do
    if [ -f "$first/lib/$entry" ]; then
      check "$preset: lib/$entry, built again from and in other folders, is the first build's" "" \
        "$(cmp "$first/lib/$entry" "$again/lib/$entry" 2>&1)"
    fi
  done < <("$cmake" -E tar tf "$work/$preset-packed-first/$archive"; "$cmake" -E tar tf "$work/$preset-packed-first/$symbols_archive")

  # zip's times go by two seconds: the clock, were it packed, would show.
  while [ "$(date +%s)" -lt $((packed_first + 3)) ]; do sleep 1; done
  CMAKE=$cmake bash "$pack" "$first" "$work/$preset-packed-later" >/dev/null || exit
  CMAKE=$cmake bash "$pack" "$again" "$work/$preset-packed-again" >/dev/null || exit
  for name in "$archive" "$symbols_archive"; do
    check "$preset: $name packed again later is the same" "" \
      "$(archive_difference "$work/$preset-packed-first/$name" "$work/$preset-packed-later/$name")"
    check "$preset: $name of the build again is the same" "" \
      "$(archive_difference "$work/$preset-packed-first/$name" "$work/$preset-packed-again/$name")"
  done
done
finish
