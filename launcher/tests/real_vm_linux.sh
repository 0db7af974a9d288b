#!/usr/bin/env bash
# The Linux launcher with the real OpenJDK VM and a test game: what the game's main receives, where
# it runs, and how the start ends when the VM refuses, when main throws, when game threads outlive
# main, and when a second copy starts.
#
# Usage: real_vm_linux.sh LAUNCHER LIBJVM ARCHIVES_FILE GAME_ARCHIVE_DIRECTORY WORK_DIRECTORY JAVA_ARCH
#   LIBJVM     the VM library of a runtime, in its lib/server folder
#   JAVA_ARCH  the machine's name in a Java 8 runtime's layout (lib/JAVA_ARCH/server/libjvm.so)
set -u
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"
source "$here/../../tests/jni-warnings.sh"
launcher=$1 libjvm=$2 archives=$3 archive_directory=$4 work=$5 java_arch=$6
assemble=$here/../assemble-game-folder.sh

fresh_work "$work"
# The VM reads file names and option text in the locale's encoding.
export LC_ALL=C.UTF-8
unset JAVA_TOOL_OPTIONS _JAVA_OPTIONS JDK_JAVA_OPTIONS
# OpenJDK 17 no longer knows -Xincgc and -XX:+AggressiveOpts.
tolerant="-XX:+IgnoreUnrecognizedVMOptions -Xcheck:jni"
picked_up="Picked up JAVA_TOOL_OPTIONS: $tolerant"

# The launcher's own JNI calls run under -Xcheck:jni too. A start whose output is compared only in
# part would let a warning about them pass, so those starts look for one as every VM test does.
check_no_jni_warnings() {  # WHAT OUTPUT...
  local what=$1
  shift
  check "$what: no JNI warnings" 0 "$(fail_on_jni_warnings <(printf '%s\n' "$@") "$what" >&2; echo $?)"
}

mapfile -t names <"$archives"
game="$work/Zentröbe Spiel"
long_game=$(long_directory "$work/long" 300)
for folder in "$game" "$long_game"; do
  "$assemble" "$folder" "$launcher" "$libjvm" "${names[@]/#/$archive_directory/}"
done

# Characters outside printable ASCII as \uXXXX, as the test game reports them.
java_escape() {
  local LC_ALL=C.UTF-8 text=$1 result='' character i
  for ((i = 0; i < ${#text}; i++)); do
    character=${text:i:1}
    if [[ $character == [\ -~] ]]; then
      result+=$character
    else
      printf -v character '\\u%04x' "'$character"
      result+=$character
    fi
  done
  printf '%s' "$result"
}

game_report() {  # FOLDER ARGUMENT
  local folder name
  folder=$(java_escape "$1")
  echo "args.length=1"
  echo "arg=$2"
  echo "java.class.path=$(class_path_option "$archives" : | sed 's/^-Djava.class.path=//')"
  echo "org.lwjgl.util.NoChecks=false"
  echo "net.quorlen.applet.Launcher.resources=resources-steam.dat"
  echo "net.quorlen.applet.Game.gameResource=game.steam"
  echo "java.net.preferIPv4Stack=true"
  echo "org.lwjgl.librarypath=$folder"
  echo "user.dir=$folder"
  echo "zentrobe.leak=(null)"
  for option in $tolerant; do echo "vm.option=$option"; done
  fixed_options | sed 's/^/vm.option=/'
  echo "vm.option=-Dorg.lwjgl.librarypath=$folder"
  for name in "${names[@]}"; do echo "archive=$folder/$name"; done
  echo "main=returned"
}

# As shipped, the VM rejects an option that it no longer knows.
run_in "$work/elsewhere" "$game/launcher"
check "VM as shipped: exit code" 2 "$code"
check "VM as shipped: messages" \
  $'Unrecognized option: -Xincgc\nZentrobe: Failed to create Java virtual machine. (JNI_CreateJavaVM returned -1, JNI_ERR)' "$err"

# The game runs, started from elsewhere with _JAVA_OPTIONS set, in both folders.
declare -A folders=([non-ASCII]=$game [long]=$long_game)
for kind in "${!folders[@]}"; do
  folder=${folders[$kind]}
  JAVA_TOOL_OPTIONS=$tolerant _JAVA_OPTIONS=-Dzentrobe.leak=yes run_in "$work/elsewhere" "$folder/launcher" '"a  b"' ö 🎮
  check "game in the $kind folder: exit code" 0 "$code"
  check "game in the $kind folder: report" "$(game_report "$folder" '"a  b" \u00f6 \ud83c\udfae')" "$out"
  check "game in the $kind folder: messages" "$picked_up" "$err"
done

# A runtime in the layout of Java 8, where the VM library is only at lib/JAVA_ARCH/server. The VM
# finds the rest of its runtime from the library's real path: the runtime is kept whole elsewhere
# in the folder.
java8_game="$work/Java 8 Spiel"
"$assemble" "$java8_game" "$launcher" - "${names[@]/#/$archive_directory/}"
ln -s "$(dirname "$(dirname "$(dirname "$(realpath "$libjvm")")")")" "$java8_game/runtime"
mkdir -p "$java8_game/lib/$java_arch/server"
ln -s ../../../runtime/lib/server/libjvm.so "$java8_game/lib/$java_arch/server/libjvm.so"
JAVA_TOOL_OPTIONS=$tolerant run_in "$work/elsewhere" "$java8_game/launcher" java8
check "Java 8 layout: exit code" 0 "$code"
check "Java 8 layout: report" "$(game_report "$java8_game" java8)" "$out"
check "Java 8 layout: messages" "$picked_up" "$err"

# Under the C locale, as some session managers start programs, the folder of spaces and characters
# beyond ASCII is named to the VM in UTF-8; the other categories stay the player's, LC_ALL's value
# among them, and LANG does not take the place of LC_ALL's.
locale_case() {  # WHAT LC_CTYPE LC_MESSAGES LC_NUMERIC -- ENVIRONMENT...
  local what=$1 expected
  expected=$(printf 'locale.LC_CTYPE=%s\nlocale.LC_MESSAGES=%s\nlocale.LC_NUMERIC=%s\nsun.jnu.encoding=UTF-8' "$2" "$3" "$4")
  shift 5
  env -u LC_ALL "$@" JAVA_TOOL_OPTIONS="$tolerant" bash -c 'out=$("$1" locale 2>"$2"); code=$?; printf "%s\n" "$out"; exit $code' \
    - "$game/launcher" "$scratch/stderr" >"$scratch/stdout"
  code=$?
  out=$(<"$scratch/stdout")
  check "$what: exit code" 0 "$code"
  check "$what: the game's folder" "user.dir=$(java_escape "$game")" "$(grep '^user.dir=' <<<"$out")"
  check "$what: the game's archives" 21 "$(grep -cF "archive=$(java_escape "$game")/" <<<"$out")"
  check "$what: locale" "$expected" "$(grep '^locale\.\|^sun.jnu.encoding=' <<<"$out")"
  check "$what: messages" "$picked_up" "$(<"$scratch/stderr")"
}
locale_case "LC_ALL=C" C.UTF-8 C C -- LC_ALL=C LANG=POSIX LC_MESSAGES=POSIX
locale_case "LANG=C" C.UTF-8 POSIX C -- LANG=C LC_MESSAGES=POSIX
locale_case "a UTF-8 locale" C.UTF-8 C.UTF-8 C.UTF-8 -- LC_ALL=C.UTF-8

# The game's own System.exit ends the process with its code.
JAVA_TOOL_OPTIONS=$tolerant run_in "$work/elsewhere" "$game/launcher" exit=42
check "System.exit: exit code" 42 "$code"
check "System.exit: main did not return" "" "$(grep '^main=' <<<"$out")"

# The VM's own exit while it is created (here it cannot reserve its memory) ends the process with
# the VM's code and message, and none of the launcher's. Not under qemu, which needs the address
# space for itself.
if [ -z "${QEMU_LD_PREFIX:-}" ]; then
  JAVA_TOOL_OPTIONS=$tolerant run_in "$work/elsewhere" bash -c 'ulimit -v 300000 && exec "$1"' - "$game/launcher"
  check "VM exits as it is created: exit code" 1 "$code"
  check "VM exits as it is created: the VM's message" "Error occurred during initialization of VM" \
    "$(printf '%s\n' "$out" "$err" | grep -m 1 '^Error')"
  check "VM exits as it is created: none of the launcher's" "" "$(grep '^Zentrobe:' <<<"$err")"
fi

JAVA_TOOL_OPTIONS=$tolerant run_in "$work/elsewhere" "$game/launcher"
check "no arguments: one empty string" $'args.length=1\narg=' "$(head -n 2 <<<"$out")"
check_no_jni_warnings "no arguments" "$out" "$err"

JAVA_TOOL_OPTIONS=$tolerant run_in "$work/elsewhere" "$game/launcher" throw
check "main throws: exit code" 5 "$code"
check "main throws: main did not return" "" "$(grep '^main=' <<<"$out")"
check "main throws: described, and nothing else" \
  "$(printf '%s\n' "$picked_up" 'Exception in thread "main" java.lang.IllegalStateException: thrown by the test game')" \
  "$(grep -v $'^\tat ' <<<"$err")"
check_no_jni_warnings "main throws" "$out" "$err"

JAVA_TOOL_OPTIONS=$tolerant run_in "$work/elsewhere" "$game/launcher" thread
check "game thread outlives main: exit code" 0 "$code"
check "game thread outlives main: awaited" $'main=returned\nthread=finished' "$(tail -n 2 <<<"$out")"
check_no_jni_warnings "game thread outlives main" "$out" "$err"

# A second copy while the first runs; the first is not disturbed.
hold=$work/hold
mkdir -p "$hold"
JAVA_TOOL_OPTIONS=$tolerant "$game/launcher" "hold=$hold" >"$work/first-out" 2>"$work/first-err" &
first=$!
if wait_for_file "$hold/running"; then
  JAVA_TOOL_OPTIONS=$tolerant run_in "$work/elsewhere" "$game/launcher"
  check "second copy: exit code" 6 "$code"
  check "second copy: message" "Zentrobe: Zentrobe is already running." "$err"
  check "second copy: no game" "" "$out"
else
  check "first copy: main started" started never
fi
touch "$hold/release"
wait "$first"
check "first copy: exit code" 0 "$?"
check "first copy: main returned" "main=returned" "$(tail -n 1 "$work/first-out")"
check "first copy: messages" "$picked_up" "$(cat "$work/first-err")"
check_no_jni_warnings "first copy" "$(cat "$work/first-out")" "$(cat "$work/first-err")"

# Started with its standard streams closed: they are /dev/null while the game runs, and nothing
# the game prints reaches a lock file.
home=$(getent passwd "$(id -u)" | cut -d: -f6)
lock_files=("$home/.zentrobe.lock" "/run/user/$(id -u)/zentrobe.lock")
lock_contents() { local file; for file in "${lock_files[@]}"; do [ -e "$file" ] && md5sum "$file"; done; }
before=$(lock_contents)
closed_hold=$work/closed-hold
mkdir -p "$closed_hold"
JAVA_TOOL_OPTIONS=$tolerant "$game/launcher" "hold=$closed_hold" <&- >&- 2>&- &
closed=$!
if wait_for_file "$closed_hold/running"; then
  # The null device by what it is, not by its path: under qemu the path is the userland's.
  null=$(stat -c '%F %t:%T' /dev/null)
  check "closed streams: 0, 1 and 2 while the game runs" "$null"$'\n'"$null"$'\n'"$null" \
    "$(stat -L -c '%F %t:%T' "/proc/$closed/fd/0" "/proc/$closed/fd/1" "/proc/$closed/fd/2" 2>&1)"
else
  check "closed streams: main started" started never
fi
touch "$closed_hold/release"
wait "$closed"
check "closed streams: exit code" 0 "$?"
check "closed streams: the lock files as they were" "$before" "$(lock_contents)"

finish
