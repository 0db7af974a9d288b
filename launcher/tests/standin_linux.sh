#!/usr/bin/env bash
# The Linux launcher against the stand-in VM: what it hands the VM, byte for byte, and every way a
# start ends.
#
# Usage: standin_linux.sh LAUNCHER STANDIN_VM VM_WITHOUT_ENTRY ARCHIVES_FILE WORK_DIRECTORY JAVA_ARCH
#   JAVA_ARCH  the machine's name in a Java 8 runtime's layout (lib/JAVA_ARCH/server/libjvm.so)
set -u
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"
launcher=$1 standin=$2 without_entry=$3 archives=$4 work=$5 java_arch=$6
assemble=$here/../assemble-game-folder.sh

fresh_work "$work"
record=$work/record
class_path=$(class_path_option "$archives" :)

game="$work/Zentröbe Spiel"
long_game=$(long_directory "$work/long" 300)
for folder in "$game" "$long_game"; do
  "$assemble" "$folder" "$launcher" "$standin"
done
"$assemble" "$work/no-vm" "$launcher" -
"$assemble" "$work/no-entry" "$launcher" "$without_entry"

# Started from elsewhere, with _JAVA_OPTIONS set; a quoted argument, two characters beyond ASCII
# (one beyond U+FFFF) and a byte that is not UTF-8.
arguments=('"a  b"' ö 🎮 $'\xff')
line='"a  b" \xc3\xb6 \xed\xa0\xbc\xed\xbe\xae \xef\xbf\xbd'
declare -A folders=([non-ASCII]=$game [long]=$long_game)
for kind in "${!folders[@]}"; do
  folder=${folders[$kind]}
  rm -f "$record"
  ZENTROBE_STANDIN_RECORD=$record _JAVA_OPTIONS=-Dzentrobe.leak=yes run_in "$work/elsewhere" "$folder/launcher" "${arguments[@]}"
  check "game in the $kind folder: exit code" 0 "$code"
  check "game in the $kind folder: messages" "" "$err"
  check "game in the $kind folder: record" \
    "$(standin_record "$class_path" "$(escape "$folder")" "$(escape "$folder")" "$line")" "$(cat "$record")"
done

rm -f "$record"
ZENTROBE_STANDIN_RECORD=$record run_in "$work/elsewhere" "$game/launcher"
check "no arguments: exit code" 0 "$code"
check "no arguments: one empty string" 'NewStringUTF "" modified-UTF-8' "$(grep NewStringUTF "$record")"

# A second copy while the first runs; the first is not disturbed.
hold=$work/hold
mkdir -p "$hold"
ZENTROBE_STANDIN_RECORD=$work/first-record ZENTROBE_STANDIN_HOLD=$hold "$game/launcher" first \
  >"$work/first-out" 2>"$work/first-err" &
first=$!
if wait_for_file "$hold/running"; then
  rm -f "$record"
  ZENTROBE_STANDIN_RECORD=$record run_in "$work/elsewhere" "$game/launcher" second
  check "second copy: exit code" 6 "$code"
  check "second copy: message" "Zentrobe: Zentrobe is already running." "$err"
  check "second copy: loads no VM" "" "$(cat "$record" 2>/dev/null)"
  check "first copy: still running" running "$(kill -0 "$first" && echo running)"
else
  check "first copy: main started" started "never"
fi
touch "$hold/release"
wait "$first"
check "first copy: exit code" 0 "$?"
check "first copy: messages" "" "$(cat "$work/first-err")"
check "first copy: the VM ends" DestroyJavaVM "$(tail -n 1 "$work/first-record")"

# A copy that dies without ending properly leaves no lock behind.
rm -f "$hold"/*
ZENTROBE_STANDIN_HOLD=$hold "$game/launcher" &
crashing=$!
wait_for_file "$hold/running"
kill -KILL "$crashing"
wait "$crashing" 2>/dev/null
run_in "$work/elsewhere" "$game/launcher"
check "start after a copy was killed: exit code" 0 "$code"

# The lock is the user's alone: made readable and writable by the user only, in the home directory
# that the password database gives (the runtime directory exists only while the user has a session).
home=$(getent passwd "$(id -u)" | cut -d: -f6)
check "lock file: the user's alone" "600 $(id -u)" "$(stat -c '%a %u' "$home/.zentrobe.lock")"
# Another process holding the abstract socket name that an earlier launcher used, as another local
# user could, keeps nothing from starting.
python3 -c '
import os, socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind("\0Zentrobe-%d" % os.getuid())
open(sys.argv[1], "w").close()
time.sleep(60)' "$work/squatting" >/dev/null 2>&1 &
squatter=$!
wait_for_file "$work/squatting"
run_in "$work/elsewhere" "$game/launcher"
check "abstract socket name taken: exit code" 0 "$code"
kill "$squatter"
failure_case() {  # WHAT FOLDER STANDIN_FAILURE EXIT_CODE MESSAGES LAST_RECORD_LINES
  rm -f "$record"
  ZENTROBE_STANDIN_RECORD=$record ZENTROBE_STANDIN_FAIL=$3 run_in "$work/elsewhere" "$2/launcher"
  check "$1: exit code" "$4" "$code"
  check "$1: messages" "$5" "$err"
  check "$1: record ends" "$6" "$(tail -n "$(printf '%s\n' "$6" | wc -l)" "$record" 2>/dev/null)"
}
# Each failure's line carries the cause that the loader or the VM gave.
missing="$work/no-vm/lib/server/libjvm.so: No such file or directory; $work/no-vm/lib/$java_arch/server/libjvm.so: No such file or directory"
failure_case "no VM library" "$work/no-vm" "" 1 "Zentrobe: Failed to load Java dll. ($missing)" ""
failure_case "no JNI_CreateJavaVM" "$work/no-entry" "" 1 \
  "Zentrobe: Failed to load Java dll. ($work/no-entry/lib/server/libjvm.so: undefined symbol: JNI_CreateJavaVM)" ""
failure_case "VM rejects an option" "$game" create 2 \
  "Zentrobe: Failed to create Java virtual machine. (JNI_CreateJavaVM returned -6, JNI_EINVAL)" "_JAVA_OPTIONS unset"
failure_case "no main class" "$game" class 3 "Zentrobe: Failed to find the main class." \
  "FindClass net/quorlen/applet/Launcher"
failure_case "no main method" "$game" method 4 "Zentrobe: Failed to find the main method." \
  "GetStaticMethodID Launcher main ([Ljava/lang/String;)V"
failure_case "main throws" "$game" throw 5 "" \
  $'CallStaticVoidMethodV Launcher main array\nExceptionOccurred RuntimeException\nExceptionDescribe RuntimeException\nDestroyJavaVM'
# main's argument cannot be made: main is not called, and the start ends as when main throws.
out_of_memory=$'ExceptionOccurred OutOfMemoryError\nExceptionDescribe OutOfMemoryError\nDestroyJavaVM'
failure_case "no memory for the command line" "$game" string 5 "" \
  "$(printf '%s\n%s' 'NewStringUTF "" modified-UTF-8' "$out_of_memory")"
failure_case "no String class" "$game" string-class 5 "" \
  "$(printf '%s\n%s' 'FindClass java/lang/String' "$out_of_memory")"
failure_case "no memory for main's argument" "$game" array 5 "" \
  "$(printf '%s\n%s' 'NewObjectArray 1 String null' "$out_of_memory")"

# The VM library where a runtime since Java 9 keeps it, else where one up to Java 8 does. Only a
# missing library sends the search on: one that is there but does not load is the player's runtime,
# and the loader's reason for it is given.
layout=$work/layout
place_vm() {  # PATH LIBRARY: a link to LIBRARY; "-" none; "junk" a file that is no library
  mkdir -p "$(dirname "$1")"
  case $2 in
    -) ;;
    junk) printf 'not a library\n%.0s' {1..100} >"$1" ;;
    *) ln -s "$2" "$1" ;;
  esac
}
layout_case() {  # WHAT AT_LIB_SERVER AT_LIB_JAVA_ARCH_SERVER EXIT_CODE MESSAGES
  rm -rf "$layout"
  "$assemble" "$layout" "$launcher" -
  place_vm "$layout/lib/server/libjvm.so" "$2"
  place_vm "$layout/lib/$java_arch/server/libjvm.so" "$3"
  rm -f "$record"
  ZENTROBE_STANDIN_RECORD=$record run_in "$work/elsewhere" "$layout/launcher"
  check "$1: exit code" "$4" "$code"
  check "$1: messages" "$5" "$err"
  check "$1: the VM" "$([ "$4" = 0 ] && echo DestroyJavaVM)" "$(tail -n 1 "$record" 2>/dev/null)"
}
layout_case "Java 8 layout" - "$standin" 0 ""
layout_case "both layouts" "$standin" "$without_entry" 0 ""
layout_case "both layouts, lib/server's without JNI_CreateJavaVM" "$without_entry" "$standin" 1 \
  "Zentrobe: Failed to load Java dll. ($layout/lib/server/libjvm.so: undefined symbol: JNI_CreateJavaVM)"
layout_case "lib/server's no library" junk "$standin" 1 \
  "Zentrobe: Failed to load Java dll. ($layout/lib/server/libjvm.so: invalid ELF header)"
rm -rf "$layout"
"$assemble" "$layout" "$launcher" -
place_vm "$layout/lib/not-$java_arch/server/libjvm.so" "$standin"
run_in "$work/elsewhere" "$layout/launcher"
check "another machine's layout: exit code" 1 "$code"
check "another machine's layout: messages" "Zentrobe: Failed to load Java dll. ($layout/lib/server/libjvm.so: No such file or directory; $layout/lib/$java_arch/server/libjvm.so: No such file or directory)" "$err"

# A program directory that cannot be entered (it is gone once the program runs), started from
# elsewhere: nothing is loaded from where the program was started.
vanishing=$work/vanishing
"$assemble" "$vanishing" "$launcher" "$standin"
run_in "$work/elsewhere" bash -c 'exec 3<"$1" && rm -rf "$2" && exec /proc/self/fd/3' - "$vanishing/launcher" "$vanishing"
check "no working directory: exit code" 8 "$code"
check "no working directory: messages" 'Zentrobe: Failed to change working directory.' "$err"

# The program's own path hidden (/proc unreadable, as in a mount namespace), started from a folder
# that holds a VM library of its own: that library is not loaded, nor are archives read from there.
planted=$work/planted
"$assemble" "$planted" "$launcher" "$standin"
rm -f "$record"
if ldd "$launcher" | grep -q libasan; then
  # The sanitizer's own runtime reads /proc and fails without it.
  echo "note: the sanitized launcher needs /proc; the start without its program path is left to the other builds" >&2
elif unshare --mount true 2>/dev/null; then
  ZENTROBE_STANDIN_RECORD=$record run_in "$planted" unshare --mount bash -c \
    'mount -t tmpfs none /proc && exec ./launcher'
  check "no program path: exit code" 8 "$code"
  check "no program path: messages" 'Zentrobe: Failed to change working directory.' "$err"
  check "no program path: loads no VM" "" "$(cat "$record" 2>/dev/null)"
else
  echo "note: no mount namespace of its own here; the start without its program path is left to the unit tests" >&2
fi

finish
