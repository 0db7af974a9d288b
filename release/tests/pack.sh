# Sourced by the archive tests, after launcher/tests/lib.sh.

# pack_archive CMAKE BUILD WORK: makes the build's release archive in WORK, as scripts/release
# does. When packing fails, prints its log, records the failed check and ends the checks; the
# caller then exits.
pack_archive() {
  local cmake=$1 build=$2 work=$3
  CMAKE=$cmake bash "$(dirname "${BASH_SOURCE[0]}")/../pack-archive.sh" "$build" "$work" >"$work/pack.log" 2>&1 &&
    return 0
  cat "$work/pack.log" >&2
  check "pack-archive.sh makes the archive" 0 1
  finish
  return 1
}
