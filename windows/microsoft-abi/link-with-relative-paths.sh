#!/usr/bin/env bash
# The Microsoft-ABI tree's linker launcher: ROOT LINKER ARG... as CMake runs it (ROOT is the
# preset's build folder, which holds every file a link reads or writes but the system's).
#
# lld-link writes its own command line into the PDB, and CMake names the output, the import
# library and the inputs under ROOT by absolute paths. Named relative to the folder the link runs
# in, they are the same wherever the build folder is, so the PDB is the same bytes.
set -euo pipefail
root=$1
shift
relative=$(realpath --relative-to="$PWD" "$root")
args=()
for arg in "$@"; do
  args+=("${arg//"$root/"/"$relative/"}")
done
exec "${args[@]}"
