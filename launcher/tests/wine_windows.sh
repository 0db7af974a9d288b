#!/usr/bin/env bash
# The Windows launcher under wine with the stand-in jvm.dll: the same start on the real Win32
# calls (the named mutex, the module path, the directory change, the environment, the runtime's
# bin folder on the DLL search path, the loading of bin\server\jvm.dll, the message boxes), every
# exit code, the ANSI code page and 8.3 forms of the program directory, and the wide command line.
# Wine makes an 8.3 name for every file, so the start that names the directory as "." is left to
# the unit tests.
#
# Usage: wine_windows.sh WINE WINE_PREFIX LAUNCHER_EXE STANDIN_DLL DLL_WITHOUT_ENTRY DLL_WITH_RUNTIME
#                        RUNTIME_DLL ARCHIVES_FILE WORK_DIRECTORY CASES
#   WINE              wine's loader for the build: wine for 32-bit programs, wine64 for 64-bit ones
#   WINE_PREFIX       the build's wine session (tests/wine/session.sh), whose server stays up
#   DLL_WITH_RUNTIME  the stand-in VM importing RUNTIME_DLL, which belongs in the runtime's bin folder
#   CASES             every: the whole table; architecture: only the cases whose outcome can hang
#                     on the architecture (see below)
#
# Both launchers are built from one source, so most cases prove the same code twice. What differs
# by architecture is the calling convention and decorated names of the VM's entry points and of
# the JNIEnv functions the launcher calls, the layout of the VM's arguments, the loading of the
# VM library and of what it imports, and the exit code's way back. The cases marked "every
# architecture" cover each of those; the others (code pages, 8.3 names, long folders, the second
# copy, the other failures) run the same Win32 calls and JNIEnv calls in the same way and run only
# where CASES is every. Where 32-bit programs are emulated, each start of the x86 launcher costs a
# new emulated wine process, so the x86 build runs only these.
set -u
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"
wine=$1 prefix=$2 launcher=$3 standin=$4 without_entry=$5 with_runtime=$6 runtime=$7 archives=$8 work=$9
cases=${10}
assemble=$here/../assemble-game-folder.sh
session=$here/../../tests/wine/session.sh
started=$(date +%s)
# Seconds for one start of the launcher under wine: it catches a hang; the test's budget bounds
# every start together (session.sh).
launch_limit=600

bash "$session" usable "$wine" "$prefix" || exit 77
source "$session" env "$wine" "$prefix"

fresh_work "$work"
record=$work/record
relay=$work/relay

# The launcher's own Win32 calls, traced with their arguments; the setting is the prefix's, for
# 32-bit and 64-bit programs alike, so wine64 writes it without starting an emulated process.
wine_run $launch_limit "$wine64" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /f \
  /d 'kernel32.CreateMutexW;msvcrt._wchdir;kernel32.SetEnvironmentVariableA;kernel32.SetDllDirectoryW;kernel32.LoadLibraryA;user32.MessageBoxA' \
  >/dev/null 2>&1
# The launcher's first step is its lock: once its trace is out, wine has started the launcher, and
# whatever follows is the launcher's own.
wine_started='Call KERNEL32\.CreateMutexW\(.*L"Zentrobe"\)'
every() { [ "$cases" = every ]; }

windows_path() {  # UNIX_PATH
  local path=${1//\//\\}
  printf 'Z:%s' "$path"
}

# Runs the launcher of FOLDER from elsewhere with the environment's stand-in settings; traces its
# calls into $relay, its record into $record.
run_launcher() {  # FOLDER ARGUMENT...
  local folder=$1
  shift
  rm -f "$record"
  WINEDEBUG=+relay ZENTROBE_STANDIN_RECORD=$(windows_path "$record") \
    run_in "$work/elsewhere" wine_run $launch_limit "$wine" "$folder/launcher.exe" "$@"
  printf '%s\n' "$err" >"$relay"
}

# The traced calls of the launcher's thread, without addresses.
launcher_calls() {
  local thread
  thread=$(grep -a -m 1 'Call KERNEL32.CreateMutexW(.*L"Zentrobe")' "$relay" | cut -d: -f1)
  grep -a -E "^$thread:Call [A-Za-z0-9_]+\.[A-Za-z0-9_]+\(" "$relay" | sed -E 's/^[0-9a-f]+://; s/ ret=[0-9a-f]+$//; s/[0-9a-f]+ (L?")/\1/g'
}

messages() { launcher_calls | grep MessageBoxA; }

message_call() {  # TEXT
  printf 'Call user32.MessageBoxA(00000000,"%s","Zentrobe",00000000)' "$1"
}

class_path=$(class_path_option "$archives" ';')
game="$work/Zentröbe Spiel"
foreign="$work/Ζεντρόμπε 游戏"
long_game=$(long_directory "$work/long" 300)
for folder in "$game" "$foreign" "$long_game"; do
  "$assemble" "$folder" "$launcher" "$standin"
done
"$assemble" "$work/no-vm" "$launcher" -
"$assemble" "$work/no-entry" "$launcher" "$without_entry"
# A runtime whose VM library imports from its bin folder, and one whose bin folder lacks the import.
"$assemble" "$work/with-runtime" "$launcher" "$with_runtime"
cp "$runtime" "$work/with-runtime/bin/"
"$assemble" "$work/runtime-missing" "$launcher" "$with_runtime"

# The program name is quoted (its path has blanks); the arguments reach the launcher as wine
# writes them into the command line: the one with blanks quoted.
arguments=('C:\My Saves\a  b.sav' word ö 🎮)
line='"C:\My Saves\a  b.sav" word \xc3\xb6 \xed\xa0\xbc\xed\xbe\xae'

# Every architecture: the whole start, the VM's entry point and the JNIEnv calls included.
# Where the ANSI code page holds the directory, option 15 carries it in that code page.
_JAVA_OPTIONS=-Dzentrobe.leak=yes run_launcher "$game" "${arguments[@]}"
ansi=$(windows_path "$game" | iconv -f UTF-8 -t CP1252)
check "non-ASCII folder: exit code" 0 "$code"
check "non-ASCII folder: record" \
  "$(standin_record "$class_path" "$(escape "$ansi")" "$(escape "$(windows_path "$game")")" "$line")" "$(cat "$record")"
check "non-ASCII folder: Win32 calls" "$(printf '%s\n' \
  'Call KERNEL32.CreateMutexW(00000000,00000001,L"Zentrobe")' \
  "Call msvcrt._wchdir(L\"$(windows_path "$game" | sed 's/\\/\\\\/g; s/ö/\\00f6/')\")" \
  'Call KERNEL32.SetEnvironmentVariableA("_JAVA_OPTIONS",00000000)' \
  "Call KERNEL32.SetDllDirectoryW(L\"$(windows_path "$game/bin" | sed 's/\\/\\\\/g; s/ö/\\00f6/')\")" \
  'Call KERNEL32.LoadLibraryA("bin\\server\\jvm.dll")')" "$(launcher_calls)"

if every; then
  # Where it does not, option 15 carries the directory's 8.3 form, which names the same directory.
  run_launcher "$foreign" "${arguments[@]}"
  check "folder outside the code page: exit code" 0 "$code"
  option=$(grep '^option 15 ' "$record")
  check "folder outside the code page: option 15 in ASCII" yes \
    "$([[ $option == *'~'* && $option != *'\x'* ]] && echo yes || echo "no: $option")"
  check "folder outside the code page: record" \
    "$(standin_record "$class_path" "" "$(escape "$(windows_path "$foreign")")" "$line" | grep -v '^option 15 ')" \
    "$(grep -v '^option 15 ' "$record")"

  run_launcher "$long_game" "${arguments[@]}"
  check "long folder: exit code" 0 "$code"
  ansi=$(windows_path "$long_game" | iconv -f UTF-8 -t CP1252)
  check "long folder: record" \
    "$(standin_record "$class_path" "$(escape "$ansi")" "$(escape "$(windows_path "$long_game")")" "$line")" \
    "$(cat "$record")"
fi

# Every architecture: the VM library loads with what it imports from the runtime's bin folder.
run_launcher "$work/with-runtime" "${arguments[@]}"
check "VM importing from bin: exit code" 0 "$code"
with_runtime_path=$(windows_path "$work/with-runtime")
check "VM importing from bin: record" \
  "$(standin_record "$class_path" "$(escape "$with_runtime_path")" "$(escape "$with_runtime_path")" "$line")" \
  "$(cat "$record")"

if every; then
  run_launcher "$game"
  check "no arguments: one empty string" 'NewStringUTF "" modified-UTF-8' "$(grep NewStringUTF "$record")"

  # A second copy while the first runs; the first is not disturbed.
  hold=$work/hold
  mkdir -p "$hold"
  WINEDEBUG=+relay ZENTROBE_STANDIN_RECORD=$(windows_path "$work/first-record") ZENTROBE_STANDIN_HOLD=$(windows_path "$hold") \
    wine_run $(( 3 * launch_limit )) "$wine" "$game/launcher.exe" first >/dev/null 2>&1 &
  first=$!
  if wait_for_file "$hold/running" $(( 2 * launch_limit )); then
    run_launcher "$game" second
    check "second copy: exit code" 6 "$code"
    check "second copy: message" "$(message_call "Zentrobe is already running.")" "$(messages)"
    check "second copy: loads no VM" "" "$(cat "$record" 2>/dev/null)"
  else
    check "first copy: main started" started never
  fi
  touch "$hold/release"
  wait "$first"
  check "first copy: exit code" 0 "$?"
  check "first copy: the VM ends" DestroyJavaVM "$(tail -n 1 "$work/first-record")"
fi

failure_case() {  # WHAT FOLDER STANDIN_FAILURE EXIT_CODE MESSAGE LAST_RECORD_LINE
  ZENTROBE_STANDIN_FAIL=$3 run_launcher "$2"
  check "$1: exit code" "$4" "$code"
  check "$1: message" "$([ -n "$5" ] && message_call "$5")" "$(messages)"
  check "$1: record ends" "$6" "$(tail -n 1 "$record" 2>/dev/null)"
}
# Every architecture: the VM library without its decorated entry point, a result of the entry
# point and an exit code through the architecture's convention, an exception left by main.
failure_case "no JNI_CreateJavaVM" "$work/no-entry" "" 1 "Failed to load Java dll." ""
failure_case "VM rejects an option" "$game" create 2 "Failed to create Java virtual machine." "_JAVA_OPTIONS unset"
failure_case "main throws" "$game" throw 5 "" "DestroyJavaVM"
if every; then
  failure_case "no VM library" "$work/no-vm" "" 1 "Failed to load Java dll." ""
  failure_case "VM import missing from bin" "$work/runtime-missing" "" 1 "Failed to load Java dll." ""
  failure_case "no main class" "$game" class 3 "Failed to find the main class." "FindClass net/quorlen/applet/Launcher"
  failure_case "no main method" "$game" method 4 "Failed to find the main method." \
    "GetStaticMethodID Launcher main ([Ljava/lang/String;)V"
fi

echo "ran in $(( $(date +%s) - started )) s"
finish
