#!/usr/bin/env bash
# Makes a build's release archive as scripts/release does, opens it and checks what a studio gets:
# exactly the launcher and nimbrel at the top, each the build that ships, with the text that
# explains the archive and the licence notices, all of the project's VERSION. The Linux files run
# on systems as old as glibc 2.17 and bring their own C++ runtime.
#
# Usage: check_archive.sh TARGET SYSTEM ARCHITECTURE FORMAT CLIENT_LIBRARY NAMING VERSION CMAKE BUILD WORK
#          [INSPECT_EXE LINKER (Windows)] EXPORT_CHECK OBJDUMP JAVA CLASS_PATH CLASS...
#   TARGET ... NAMING  the target's facts from cmake/targets.txt, and how nimbrel's natives are
#                 named (plain, or stdcall on x86 Windows)
#   LINKER        the linker that makes the shipping nimbrel.dll: gnu (mingw-w64's ld) or msvc (a
#                 linker of Microsoft's kind, lld-link among them)
#   EXPORT_CHECK  tests/exports/check-exports.sh, run on the archived nimbrel with the rest
#   OBJDUMP       an objdump that reads the target's files
set -u
here=$(dirname "$(realpath "$0")")
source "$here/../../launcher/tests/lib.sh"
source "$here/pack.sh"
target=$1 system=$2 architecture=$3 format=$4 client_library=$5 naming=$6 version=$7 cmake=$8 build=$9
work=${10}
shift 10
if [ "$system" = windows ]; then
  inspect_exe=$1 linker=$2
  shift 2
  archive=zentrobe-shell-$version-$target.zip
  expected_entries=$'CONTRACT.md\nNOTICES.txt\nREADME.txt\nlauncher.exe\nnimbrel.dll'
else
  archive=zentrobe-shell-$version-$target.tar.gz
  expected_entries=$'CONTRACT.md\nNOTICES.txt\nREADME.txt\nlauncher\nlibnimbrel.so'
fi
export_check=$1 objdump=$2
shift 2

rm -rf "$work"
mkdir -p "$work/contents"
scratch=$work
pack_archive "$cmake" "$build" "$work" || exit
check "archive made" "$archive" "$(cd "$work" && ls -- "$archive" 2>&1)"
check "archive holds exactly" "$expected_entries" "$("$cmake" -E tar tf "$work/$archive" | LC_ALL=C sort)"
(cd "$work/contents" && "$cmake" -E tar xf "../$archive")
contents=$work/contents
check "README.txt names the version" "Zentrobe native shell $version" "$(head -1 "$contents/README.txt" | grep -o "Zentrobe native shell $version")"
check "README.txt tells how to check the archive" 1 "$(grep -c "Get-FileHash $archive" "$contents/README.txt")"
check "NOTICES.txt carries GCC's runtime library exception" yes \
  "$(grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$contents/NOTICES.txt" && echo yes || echo no)"
# The contract's table of exit codes speaks of the launcher it ships with: each message it gives is
# one the program holds, so a message changed on one side alone is seen here.
launcher_file=$contents/launcher
[ "$system" = windows ] && launcher_file=$contents/launcher.exe
messages=$(sed -n 's/^| [0-9][0-9]* | .* | \([^|]*[^ |]\) *|$/\1/p' "$contents/CONTRACT.md")
check "CONTRACT.md gives the launcher's six messages" 6 "$(printf '%s\n' "$messages" | grep -c .)"
while IFS= read -r message; do
  check "the launcher holds the message \"$message\"" yes \
    "$(grep -qaF -- "$message" "$launcher_file" && echo yes || echo no)"
done <<<"$messages"

# The class path and where the runtime goes, as the contract gives them, are what the shipped
# launcher holds: each a string of its own in the program file. The class path's order is the one
# the launcher's tests check it passes to the VM (launcher/tests/archives.txt).
launcher_strings=$(strings -a -n 4 "$launcher_file")
contract_archives=$(sed -n '/^### The class path/,/^###/s/^[0-9][0-9]*\. `\([^`]*\)`$/\1/p' "$contents/CONTRACT.md")
check "CONTRACT.md lists the class path in the order the launcher's tests check" \
  "$(cat "$here/../../launcher/tests/archives.txt")" "$contract_archives"
layouts=$(sed -n "s/^| \`$target\` | \(.*\) |\$/\1/p" "$contents/CONTRACT.md" | grep -o '`[^`]*`' | tr -d '`')
check "CONTRACT.md says where $target's runtime goes" yes "$([ -n "$layouts" ] && echo yes || echo no)"
while IFS= read -r name; do
  [ -n "$name" ] || continue
  check "the launcher holds \"$name\"" yes "$(grep -qxF -- "$name" <<<"$launcher_strings" && echo yes || echo no)"
done <<<"$contract_archives"$'\n'"$layouts"

if [ "$system" = windows ]; then
  # The launcher as the player's Windows sees it; the checks are those of the built program file.
  run_in "$work" "$inspect_exe" "$architecture" "$contents/launcher.exe"
  check "launcher.exe is the shipping program" "0" "$code"
  [ "$code" = 0 ] || printf '%s\n' "$out" >&2
  dll=$contents/nimbrel.dll
  check "nimbrel.dll is a DLL of $architecture" "file format $format" "$("$objdump" -f "$dll" | grep -o 'file format .*')"
  # GNU ld writes its own version (2.x); Microsoft's linkers, and lld-link after them, write 14.
  declare -A linker_versions=([gnu]=2 [msvc]=14)
  check "nimbrel.dll made by the shipping build's linker ($linker)" "${linker_versions[$linker]}" \
    "$("$objdump" -p "$dll" | sed -n 's/^MajorLinkerVersion\s*//p')"
  run_in "$work" "$inspect_exe" version "$dll" "$version"
  check "nimbrel.dll's version resource names $version" "0" "$code"
  [ "$code" = 0 ] || printf '%s\n' "$out" >&2
  check "NOTICES.txt carries mingw-w64's notices" yes \
    "$(grep -q 'mingw-w64-crt' "$contents/NOTICES.txt" && echo yes || echo no)"
  library=$dll
  for file in launcher.exe nimbrel.dll; do
    check "$file carries no debug information" 0 "$("$objdump" -h "$contents/$file" | grep -c '\.debug')"
  done
else
  for file in launcher libnimbrel.so; do
    check "$file is of $architecture" "file format $format" "$("$objdump" -f "$contents/$file" | grep -o 'file format .*')"
  done
  check "launcher is executable" yes "$([ -x "$contents/launcher" ] && echo yes || echo no)"
  library=$contents/libnimbrel.so
  # It finds steam_api beside itself, and nothing of the machine that built it.
  check "libnimbrel.so runs from its own folder" '[$ORIGIN]' \
    "$(readelf -d "$library" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*: //p')"
  check "libnimbrel.so needs steam_api" yes \
    "$(readelf -d "$library" | grep -q 'NEEDED.*\[libsteam_api.so\]' && echo yes || echo no)"
  # The systems players have: nothing newer than glibc 2.17 asked for, and no C++ runtime, GCC
  # support library or other library of the system loaded (theirs is linked in).
  # The C library's loader has a name of each architecture's own (ld-linux-x86-64.so.2,
  # ld-linux-aarch64.so.1).
  loader=$(readelf -l "$contents/launcher" | sed -n 's/.*\[Requesting program interpreter: .*\/\(.*\)\]/\1/p')
  declare -A allowed=([launcher]="$loader libc.so.6 libdl.so.2 libm.so.6 libpthread.so.0"
                      [libnimbrel.so]="$loader libc.so.6 libdl.so.2 libm.so.6 libpthread.so.0 $client_library")
  for file in launcher libnimbrel.so; do
    newest=$(objdump -T "$contents/$file" | grep -o 'GLIBC_[0-9][0-9.]*' | sort -uV | tail -1)
    check "$file needs glibc 2.17 at most" yes \
      "$(printf '%s\n' "$newest" GLIBC_2.17 | sort -V | tail -1 | grep -qx GLIBC_2.17 && echo yes || echo "no: $newest")"
    check "$file needs no symbol of another library by version" "" \
      "$(objdump -T "$contents/$file" | grep -o '(\(GLIBCXX\|CXXABI\|GCC\)_[0-9.]*)' | sort -u | tr '\n' ' ')"
    unexpected=""
    for needed in $(readelf -d "$contents/$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      [[ " ${allowed[$file]} " == *" $needed "* ]] || unexpected+="$needed "
    done
    check "$file loads only the C library's parts" "" "$unexpected"
  done
fi

# The exports of nimbrel, one per native of every shipped class, and (on Windows) its imports.
run_in "$work" "$export_check" "$system" "$format" "$naming" "$client_library" "$library" "$objdump" "$@"
check "nimbrel's exports and imports" 0 "$code"
[ "$code" = 0 ] && printf '%s\n' "$out" | head -1 || printf '%s\n%s\n' "$out" "$err" >&2

finish
