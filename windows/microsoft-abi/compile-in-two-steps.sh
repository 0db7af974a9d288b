#!/usr/bin/env bash
# The Microsoft-ABI tree's compiler launcher: SOURCE COMPILER ARG... as CMake runs it (SOURCE is
# the shell's source folder).
#
# nimbrel.dll's PDB is the same bytes wherever the folders are only if no object's CodeView names
# them. Two things in clang 14 do, past -ffile-prefix-map:
# - each object's whole compiler command line (LF_BUILDINFO), include folders and the prefix maps
#   themselves. So a compilation (-c -o) runs in two steps: the command as given, up to optimised
#   LLVM bitcode; then code generation alone, whose command line holds only the target, the
#   optimisation level, the machine options and the bitcode's relative name. The code is the same
#   as one step makes.
# - the names of anonymous namespaces (?A0x<hash>), a hash of the main file's name as the
#   compiler was given it. So the first step runs in SOURCE and names its file relative to it; the
#   dependency file it writes is made to name files as make finds them from the build.
set -euo pipefail
source_root=$1
compiler=$2
shift 2
kept=() backend=() out="" depfile="" compiles=no
while [ $# -gt 0 ]; do
  case $1 in
    -o) out=$2; shift 2; continue ;;
    -MF) depfile=$2; shift 2; continue ;;
    -c)
      compiles=yes
      kept+=("$1")
      if [ $# -gt 1 ] && [[ $2 == "$source_root"/* ]]; then
        kept+=("${2#"$source_root"/}")
        shift 2
        continue
      fi ;;
    --target=* | -O* | -m*) backend+=("$1") ;;
    @/*) ;;
    @*) kept+=("@$PWD/${1#@}"); shift; continue ;;  # a response file, named from the build
  esac
  kept+=("$1")
  shift
done
if [ $compiles = no ] || [ -z "$out" ]; then
  exec "$compiler" "${kept[@]}" ${depfile:+-MF "$depfile"} ${out:+-o "$out"}
fi
build=$PWD
absolute() { [[ $1 == /* ]] && echo "$1" || echo "$build/$1"; }
bitcode=$(absolute "$out").bc
(cd "$source_root" && "$compiler" "${kept[@]}" ${depfile:+-MF "$(absolute "$depfile")"} -emit-llvm -o "$bitcode")
if [ -n "$depfile" ]; then
  # Every file named relative to SOURCE, where the first step ran, named from the root instead.
  python3 - "$(absolute "$depfile")" "$source_root" <<'EOF'
import re, sys
path, root = sys.argv[1], sys.argv[2]
text = open(path).read()
target, colon, rest = text.partition(": ")
rest = re.sub(r"(?:^|(?<=\s))(?![/\\])(\S+)", lambda m: root + "/" + m.group(1), rest)
open(path, "w").write(target + colon + rest)
EOF
fi
cd "$(dirname "$bitcode")"
"$compiler" "${backend[@]}" -Xclang -disable-llvm-optzns -ffile-compilation-dir=/zentrobe/build \
  -c "$(basename "$bitcode")" -o "$(basename "$out")"
