#!/usr/bin/env bash
# The Microsoft-ABI tree's compiler launcher: COMPILER ARG... as CMake runs it.
#
# clang 14 writes each object's whole compiler command line into its CodeView (LF_BUILDINFO), and
# lld-link copies it into the PDB: the include folders and the prefix maps themselves name the
# source and build folders, so no PDB would be the same bytes in two folders. A compilation (-c -o)
# therefore runs in two steps: the command as given, up to optimised LLVM bitcode; then code
# generation alone, whose command line holds only the target, the optimisation level and the
# bitcode's relative name. The code is the same as one step makes.
set -euo pipefail
compiler=$1
shift
kept=() backend=() out="" compiles=no
while [ $# -gt 0 ]; do
  case $1 in
    -o) out=$2; shift 2; continue ;;
    -c) compiles=yes ;;
    --target=* | -O*) backend+=("$1") ;;
  esac
  kept+=("$1")
  shift
done
if [ $compiles = no ] || [ -z "$out" ]; then
  exec "$compiler" "${kept[@]}" ${out:+-o "$out"}
fi
"$compiler" "${kept[@]}" -emit-llvm -o "$out.bc"
cd "$(dirname "$out")"
name=$(basename "$out")
"$compiler" "${backend[@]}" -Xclang -disable-llvm-optzns -ffile-compilation-dir=/zentrobe/build \
  -c "$name.bc" -o "$name"
