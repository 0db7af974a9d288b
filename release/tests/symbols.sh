#!/usr/bin/env bash
# Makes a build's release archive and its symbols archive as scripts/release does, and reads them
# as the studio would a player's crash report: an address inside each exported native of nimbrel,
# and inside the launcher's own start, resolves from the stripped file and the symbols archive
# alone to that function and a line of its body in our sources. Each debug file is the shipped
# file's own (Linux: its build ID, and the CRC its debug link records; Windows: the PDB's signature
# and age that nimbrel.dll records, under the bare name it gives) and names no build folder.
#
# Usage: symbols.sh SYSTEM CMAKE BUILD WORK SOURCE OBJCOPY SYMBOLIZER
#   OBJCOPY     an objcopy that reads the target's program files
#   SYMBOLIZER  llvm-symbolizer; the LLVM tools beside it read the rest
set -u
here=$(dirname "$(realpath "$0")")
source "$here/../../launcher/tests/lib.sh"
source "$here/pack.sh"
system=$1 cmake=$2 build=$3 work=$4 source=$5 objcopy=$6 symbolizer=$7
llvm=$(dirname "$(realpath "$symbolizer")")

rm -rf "$work"
mkdir -p "$work/files" "$work/symbols"
scratch=$work
pack_archive "$cmake" "$build" "$work" || exit
archive=$(<"$build/release-archive.txt")
case $archive in
  *.zip) symbols_archive=${archive%.zip}-symbols.zip ;;
  *) symbols_archive=${archive%.tar.gz}-symbols.tar.gz ;;
esac
check "the symbols archive is made beside the archive" "$symbols_archive" "$(cd "$work" && ls -- "$symbols_archive" 2>&1)"
# Linux: the symbols in a folder of their own, found by build ID. Windows: unpacked beside the
# files, where the DLL's bare PDB name and the launcher's debug link find them.
symbols=$work/symbols
[ "$system" = windows ] && symbols=$work/files
(cd "$work/files" && "$cmake" -E tar xf "../$archive") && (cd "$symbols" && "$cmake" -E tar xf "../$symbols_archive") ||
  check "both archives open" 0 1

# debug_link FILE: the name and CRC that FILE's .gnu_debuglink records, or "none".
debug_link() {
  rm -f "$work/link"
  "$objcopy" --dump-section .gnu_debuglink="$work/link" "$1" "$work/discarded" 2>/dev/null && [ -s "$work/link" ] ||
    { echo none; return; }
  python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read()
print(d.split(b"\0")[0].decode(), "%08x" % struct.unpack("<I", d[-4:])[0])' "$work/link"
}
crc() {  # FILE: the CRC-32 a debug link records of it
  python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$1"
}
build_id() {  # FILE
  "$llvm/llvm-readelf" -n "$1" 2>/dev/null | sed -n 's/.*Build ID: *\([0-9a-f]*\).*/\1/p'
}
# no_build_folder WHAT FILE: FILE names neither the sources' folder nor the build's.
no_build_folder() {
  local folder found=""
  for folder in "$(realpath "$source")" "$(realpath "$build")"; do
    grep -qaF -- "$folder" "$2" && found+="$folder "
  done
  check "$1 names no build folder" "" "$found"
}
# resolve WHAT FOLDER SYMBOLIZER_ARG...: the frames on standard input resolve right.
resolve() {
  local what=$1 folder=$2
  shift 2
  run_in "$work" python3 "$here/resolve_frames.py" "$source" "$folder" "$symbolizer" "$@"
  check "$what resolve to their functions and lines" 0 "$code"
  [ "$code" = 0 ] || printf '%s\n%s\n' "$out" "$err" | grep -e ' -- ' -e '^[^0]' | head -20 >&2
}

if [ "$system" = windows ]; then
  check "the symbols archive holds nimbrel's PDB and the launcher's debug file" \
    $'launcher.exe.debug\nnimbrel.pdb' "$("$cmake" -E tar tf "$work/$symbols_archive" | LC_ALL=C sort)"
  dll=$work/files/nimbrel.dll pdb=$work/files/nimbrel.pdb
  directory=$("$llvm/llvm-readobj" --coff-debug-directory "$dll")
  check "nimbrel.dll names its PDB by its bare name" nimbrel.pdb \
    "$(sed -n 's/^ *PDBFileName: //p' <<<"$directory")"
  # The DLL records the GUID as bytes, the PDB prints it as a GUID (its first three fields little-endian).
  guid=$(sed -n 's/^ *PDBGUID: (\(.*\))/\1/p' <<<"$directory" |
    awk '{ printf "{%s%s%s%s-%s%s-%s%s-%s%s-%s%s%s%s%s%s} %d", $4,$3,$2,$1, $6,$5, $8,$7, $9,$10, $11,$12,$13,$14,$15,$16, 0 }')
  age=$(sed -n 's/^ *PDBAge: //p' <<<"$directory")
  summary=$("$llvm/llvm-pdbutil" dump --summary "$pdb" 2>&1)
  check "nimbrel.pdb is the one nimbrel.dll was linked with (signature, age)" "${guid% *} $age" \
    "$(sed -n 's/^ *GUID: //p' <<<"$summary") $(sed -n 's/^ *Age: //p' <<<"$summary")"
  check "launcher.exe links its debug file" "launcher.exe.debug $(crc "$work/files/launcher.exe.debug")" \
    "$(debug_link "$work/files/launcher.exe")"
  no_build_folder nimbrel.pdb "$pdb"
  no_build_folder launcher.exe.debug "$work/files/launcher.exe.debug"

  # Every export, an address just inside it, as the image's offset that a crash report gives.
  "$llvm/llvm-readobj" --coff-exports "$dll" |
    awk '/Export {/ { name = "" } /Name: / { name = $2 } /RVA: / && name != "" { print $2, name }' |
    while read -r rva name; do printf '0x%x %s\n' $((rva + 1)) "$name"; done >"$work/natives"
  resolve "nimbrel.dll's natives" "$work/files" --relative-address --obj=nimbrel.dll <"$work/natives"
  base=$("$llvm/llvm-readobj" --file-headers "$work/files/launcher.exe" | sed -n 's/^ *ImageBase: //p')
  # x86 names it as stdcall decorates it.
  "$llvm/llvm-nm" "$work/files/launcher.exe.debug" | awk '$3 ~ /^(WinMain|_WinMain@[0-9]+)$/ { print $1 }' |
    while read -r address; do printf '0x%x WinMain\n' $((16#$address - base + 1)); done >"$work/start"
  resolve "launcher.exe's start" "$work/files" --relative-address --obj=launcher.exe <"$work/start"
else
  expected=""
  for file in launcher libnimbrel.so; do
    id=$(build_id "$work/files/$file")
    debug=$symbols/.build-id/${id:0:2}/${id:2}.debug
    expected+=".build-id/${id:0:2}/${id:2}.debug"$'\n'
    check "$file has a build ID" yes "$([ -n "$id" ] && echo yes || echo no)"
    check "$file's debug file is of its build" "$id" "$(build_id "$debug")"
    check "$file links its debug file" "${id:2}.debug $(crc "$debug" 2>/dev/null)" "$(debug_link "$work/files/$file")"
    no_build_folder "$file's debug file" "$debug"
  done
  check "the symbols archive holds a debug file for each program file, by its build ID" \
    "$(printf '%s' "$expected" | LC_ALL=C sort)" "$("$cmake" -E tar tf "$work/$symbols_archive" | LC_ALL=C sort)"

  "$llvm/llvm-nm" -D --defined-only "$work/files/libnimbrel.so" | awk '$3 ~ /^Java_/ { print $1, $3 }' |
    while read -r address name; do printf '0x%x %s\n' $((16#$address + 1)) "$name"; done >"$work/natives"
  resolve "libnimbrel.so's natives" "$work/files" --debug-file-directory="$symbols" --obj=libnimbrel.so <"$work/natives"
  id=$(build_id "$work/files/launcher")
  "$llvm/llvm-nm" "$symbols/.build-id/${id:0:2}/${id:2}.debug" | awk '$3 == "main" { print $1 }' |
    while read -r address; do printf '0x%x main\n' $((16#$address + 1)); done >"$work/start"
  resolve "the launcher's start" "$work/files" --debug-file-directory="$symbols" --obj=launcher <"$work/start"
fi

finish
