#!/usr/bin/env bash
# Makes a build's release archive with CPack, opens it and checks what a studio gets: exactly the
# launcher and nimbrel at the top, each the build that ships.
#
# Usage: check_archive.sh win32|win64 CPACK CPACK_CONFIG WORK INSPECT_EXE LINKER EXPORT_CHECK OBJDUMP JAVA CLASS_PATH CLASS...
#        check_archive.sh linux CPACK CPACK_CONFIG WORK EXPORT_CHECK OBJDUMP JAVA CLASS_PATH CLASS...
#   LINKER        the linker that makes the shipping nimbrel.dll: gnu (mingw-w64's ld) or msvc (a
#                 linker of Microsoft's kind, lld-link among them)
#   EXPORT_CHECK  tests/exports/check-exports.sh, run on the archived nimbrel with the rest
set -u
here=$(dirname "$(realpath "$0")")
source "$here/../../launcher/tests/lib.sh"
mode=$1 cpack=$2 config=$3 work=$4
shift 4
cmake=$(dirname "$cpack")/cmake
declare -A architectures=([win32]=x86 [win64]=x86-64)
declare -A dll_formats=([win32]="32-bit x86 DLL:pei-i386" [win64]="x86-64 DLL:pei-x86-64")
if [ "$mode" != linux ]; then
  inspect_exe=$1 linker=$2
  shift 2
  archive=zentrobe-shell-$mode.zip
  expected_entries=$'launcher.exe\nnimbrel.dll'
else
  archive=zentrobe-shell-linux-x86_64.tar.gz
  expected_entries=$'launcher\nlibnimbrel.so'
fi
export_check=$1 objdump=$2
shift 2

rm -rf "$work"
mkdir -p "$work/contents"
scratch=$work
if ! "$cpack" --config "$config" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  check "cpack makes the archive" 0 1
  finish
  exit
fi
check "archive made" "$archive" "$(cd "$work" && ls -- "$archive" 2>&1)"
check "archive holds exactly" "$expected_entries" "$("$cmake" -E tar tf "$work/$archive" | sort)"
(cd "$work/contents" && "$cmake" -E tar xf "../$archive")
contents=$work/contents

if [ "$mode" != linux ]; then
  # The launcher as the player's Windows sees it; the checks are those of the built program file.
  run_in "$work" "$inspect_exe" "${architectures[$mode]}" "$contents/launcher.exe"
  check "launcher.exe is the shipping program" "0" "$code"
  [ "$code" = 0 ] || printf '%s\n' "$out" >&2
  dll=$contents/nimbrel.dll
  format=${dll_formats[$mode]}
  check "nimbrel.dll is a ${format%%:*}" "file format ${format#*:}" "$("$objdump" -f "$dll" | grep -o 'file format .*')"
  # GNU ld writes its own version (2.x); Microsoft's linkers, and lld-link after them, write 14.
  declare -A linker_versions=([gnu]=2 [msvc]=14)
  check "nimbrel.dll made by the shipping build's linker ($linker)" "${linker_versions[$linker]}" \
    "$("$objdump" -p "$dll" | sed -n 's/^MajorLinkerVersion\s*//p')"
  library=$dll
  for file in launcher.exe nimbrel.dll; do
    check "$file carries no debug information" 0 "$("$objdump" -h "$contents/$file" | grep -c '\.debug')"
  done
else
  check "launcher is an x86-64 program" $'ELF64\nAdvanced Micro Devices X86-64' \
    "$(readelf -h "$contents/launcher" | sed -n 's/^ *\(Class\|Machine\): *//p')"
  check "launcher is executable" yes "$([ -x "$contents/launcher" ] && echo yes || echo no)"
  library=$contents/libnimbrel.so
  # It finds steam_api beside itself, and nothing of the machine that built it.
  check "libnimbrel.so runs from its own folder" '[$ORIGIN]' \
    "$(readelf -d "$library" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*: //p')"
  check "libnimbrel.so needs steam_api" yes \
    "$(readelf -d "$library" | grep -q 'NEEDED.*\[libsteam_api.so\]' && echo yes || echo no)"
fi

# The exports of nimbrel, one per native of every shipped class, and (on Windows) its imports.
run_in "$work" "$export_check" "$mode" "$library" "$objdump" "$@"
check "nimbrel's exports and imports" 0 "$code"
[ "$code" = 0 ] && printf '%s\n' "$out" | head -1 || printf '%s\n%s\n' "$out" "$err" >&2

finish
