# Sourced by the archive tests, after launcher/tests/lib.sh.

# pack_archive CPACK CPACK_CONFIG WORK: makes the build's release archive in WORK. When cpack
# fails, prints its log, records the failed check and ends the checks; the caller then exits.
pack_archive() {
  local cpack=$1 config=$2 work=$3
  "$cpack" --config "$config" -B "$work" >"$work/cpack.log" 2>&1 && return 0
  cat "$work/cpack.log" >&2
  check "cpack makes the archive" 0 1
  finish
  return 1
}
