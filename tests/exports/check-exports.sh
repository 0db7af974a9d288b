#!/bin/bash
# Compares the exports of nimbrel with the names derived from the Java
# declarations, and checks that the file is of the target's format; on
# Windows also that it imports only system DLLs and the target's Steamworks
# library. The facts come from the target's row of cmake/targets.txt: on x86
# Windows the natives are decorated stdcall names, elsewhere plain names.
# The class path of ExportNames and the Java declarations is read from a file
# the build writes (cmake/java.cmake, zentrobe_write_class_path).
# Usage: check-exports.sh <system> <format> plain|stdcall <client library> <library> <objdump>
#        <java> <class path file> <class>...
set -euo pipefail
system=$1 format=$2 naming=$3 client_library=$4 library=$5 objdump=$6 java=$7 classpath=$(<"$8")
shift 8
classes=$(printf 'net.quorlen.steam.%s ' "$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

found=$("$objdump" -f "$library" | grep -o 'file format .*')
if [ "$found" != "file format $format" ]; then
  echo "$library: $found, not $format" >&2
  exit 1
fi
"$java" -cp "$classpath" ExportNames --$naming $classes >"$work/expected"
if [ "$system" = windows ]; then
  "$objdump" -p "$library" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^\s*\[ *[0-9]*\] //p' | sort >"$work/actual"
else
  nm -D --defined-only "$library" | awk '{print $3}' | sort >"$work/actual"
fi
sort -o "$work/expected" "$work/expected"
echo "expected $(wc -l <"$work/expected") exports, found $(wc -l <"$work/actual")"
if ! diff -u "$work/expected" "$work/actual"; then
  echo "exports differ from the Java declarations ('-' missing, '+' extra)" >&2
  exit 1
fi

if [ "$system" = windows ]; then
  steam_api=${client_library%.dll}
  "$objdump" -p "$library" | sed -n 's/^\s*DLL Name: //p' >"$work/imports"
  cat "$work/imports"
  # Windows' own DLLs, and the Steamworks library the game ships beside us.
  allowed="^(kernel32|user32|advapi32|msvcrt|ntdll|shell32|shlwapi|ole32|ws2_32|api-ms-win-[a-z0-9-]+|ucrtbase|$steam_api)\.dll\$"
  if grep -viE "$allowed" "$work/imports"; then
    echo "imports a DLL a player's machine does not have (above)" >&2
    exit 1
  fi
  grep -qix "$steam_api.dll" "$work/imports" || { echo "does not import $steam_api.dll" >&2; exit 1; }
fi
echo "exports match"
