#!/usr/bin/env bash
# The Linux launcher started by users of the test's own, where what one user may do to another's
# files decides the outcome: one running copy per player whatever the session, a lock that no other
# user can hold nor another copy slip past while replacing its file, and the directory checks that
# root's powers would skip.
#
# Usage: users_linux.sh LAUNCHER STANDIN_VM LOCK_RACE WORK_DIRECTORY
#   LOCK_RACE  the library that, preloaded, plays another copy at one call (lock_race.cpp)
# Exits 77 (skipped) where it cannot make users and start programs as them, which takes root.
set -u
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"
launcher=$(realpath "$1") standin=$(realpath "$2") race=$(realpath "$3") work=$4
assemble=$here/../assemble-game-folder.sh

if [ "$(id -u)" != 0 ]; then
  echo "skipped: the cases take users of their own and their runtime directories, which takes root"
  exit 77
fi

# The users and their homes are the machine's: a run from another build folder or CTest run waits
# until this one ends. (flock keeps the lock itself and hands the script no descriptor of it.)
if [ -z "${ZENTROBE_USERS_TEST_LOCKED:-}" ]; then
  ZENTROBE_USERS_TEST_LOCKED=1 exec flock -o /tmp/zentrobe-users-test.lock bash "$0" "$@"
fi

fresh_work "$work"

# Users made once per machine and kept: the player whose game starts, and another local user. Their
# home directories are wherever the password database says, which is where the launcher looks.
for name in zentrobe-player zentrobe-other; do
  # Another test run may make the user at the same instant.
  useradd --system --user-group --no-create-home --home-dir "/var/lib/$name" --shell /usr/sbin/nologin \
    "$name" 2>/dev/null || id -u "$name" >/dev/null || exit
done
player=$(id -u zentrobe-player) player_group=$(id -g zentrobe-player)
other=$(id -u zentrobe-other) other_group=$(id -g zentrobe-other)
player_home=$(getent passwd zentrobe-player | cut -d: -f6)
runtime=/run/user/$player

# What the users reach: the build folder may lie where they cannot.
public=$(mktemp -d /tmp/zentrobe-users.XXXXXX)
chmod 755 "$public"
made_run_user=no
[ -d /run/user ] || made_run_user=yes
holder= namespace=
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null
  [ -n "$namespace" ] && kill "$namespace" 2>/dev/null
  rm -rf "$public" "$runtime" "$player_home"/.zentrobe.lock*
  [ $made_run_user = yes ] && rmdir /run/user 2>/dev/null
}
trap cleanup EXIT

mkdir -p "$public/vm" "$public/elsewhere"
cp "$standin" "$public/vm/libjvm.so"
cp "$race" "$public/lock_race.so"
# The sanitized launcher's runtime must be the first library loaded.
preload=$public/lock_race.so
asan_runtime=$(ldd "$launcher" | awk '/libasan/ { print $3 }')
[ -n "$asan_runtime" ] && preload="$asan_runtime $preload"
game=$public/game
"$assemble" "$game" "$launcher" "$public/vm/libjvm.so"
install -d -m 700 -o "$player" -g "$player_group" "$public/other-home" "$public/hold"

as() {  # UID COMMAND...
  local user=$1
  shift
  setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups "$@"
}

# The player's account as a case finds it: the home directory with mode HOME_MODE and no lock file
# in it, and the runtime directory RUNTIME: none, private (as logind makes it), group-writable, or
# the other user's.
account() {  # HOME_MODE RUNTIME
  mkdir -p "$player_home"
  rm -rf "$player_home"/.zentrobe.lock* "$runtime"
  chown "$player:$player_group" "$player_home"
  chmod "$1" "$player_home"
  case $2 in
    none) ;;
    private) install -d -m 700 -o "$player" -g "$player_group" "$runtime" ;;
    group-writable) install -d -m 770 -o "$player" -g "$player_group" "$runtime" ;;
    others) install -d -m 755 -o "$other" -g "$other_group" "$runtime" ;;
  esac
}

# A program as the player, in a session without a runtime directory and with the player's home.
as_player=(setpriv --reuid="$player" --regid="$player_group" --init-groups)
session=(env -u XDG_RUNTIME_DIR HOME="$player_home")

# The game as the player, in that session unless SETTINGS say otherwise. A start that hangs ends
# after 30 seconds (124).
game_as_player() {  # [NAME=VALUE...]
  timeout 30 "${as_player[@]}" "${session[@]}" "$@" "$game/launcher"
}

play() {  # [NAME=VALUE...]
  run_in "$public/elsewhere" game_as_player "$@"
}

# A flock on PATH, held by USER's process (in the user's group, or in GID) until release: shared, on
# a descriptor opened for reading only, or exclusive, on one opened for reading and writing. flock
# ignores the open mode.
hold() {  # UID[:GID] shared|exclusive PATH
  local user=${1%:*} group=${1#*:}
  [ "$group" = "$1" ] && group=$(id -g "$user")
  local open='exec 9<>"$1" && flock -n -x 9'
  [ "$2" = shared ] && open='exec 9<"$1" && flock -n -s 9'
  : >"$work/holding"
  # Started as a plain command, so that $! is the holder itself and not a shell around it.
  setpriv --reuid="$user" --regid="$group" --init-groups bash -c "$open && echo held && exec sleep 300" - "$3" \
    >"$work/holding" 2>&1 &
  holder=$!
  local i
  for ((i = 0; i < 100; i++)); do
    grep -q held "$work/holding" && return 0
    sleep 0.1
  done
  check "another process holds $3" held "$(cat "$work/holding")"
  return 1
}

release() {
  kill "$holder"
  wait "$holder" 2>/dev/null
  holder=
}

running='Zentrobe: Zentrobe is already running.'

# One player, two sessions: the first copy runs from a desktop session (XDG_RUNTIME_DIR set), the
# second starts where a terminal reached by su, ssh or cron finds other settings. The second ends.
# The cases differ in which of the lock's two places can keep it out: both; the home directory
# alone, where the player has no session and so no runtime directory; the runtime directory alone,
# where the home directory is one that others may write to and holds no lock.
two_sessions() {  # WHAT FIRST_SETTINGS... -- SECOND_SETTINGS...
  local what=$1 first=() second=()
  shift
  while [ "$1" != -- ]; do first+=("$1"); shift; done
  shift
  second=("$@")
  rm -f "$public/hold"/*
  (cd "$public/elsewhere" && game_as_player ZENTROBE_STANDIN_HOLD="$public/hold" "${first[@]}") \
    >"$work/first-out" 2>"$work/first-err" &
  local first_run=$!
  if wait_for_file "$public/hold/running"; then
    play "${second[@]}"
    check "$what: second copy's exit code" 6 "$code"
    check "$what: second copy's message" "$running" "$err"
  else
    check "$what: first copy's main started" started never
  fi
  touch "$public/hold/release"
  wait "$first_run"
  check "$what: first copy's exit code" 0 "$?"
  check "$what: first copy's messages" "" "$(cat "$work/first-err")"
}
desktop=(XDG_RUNTIME_DIR="$runtime" HOME="$player_home")
account 700 private
two_sessions "runtime directory and home for both" "${desktop[@]}" -- HOME="$public/other-home"
account 700 none
two_sessions "no runtime directory (no session), another HOME" HOME="$player_home" -- HOME="$public/other-home"
account 770 private
two_sessions "a home that the group may write to" "${desktop[@]}" -- HOME="$public/other-home"

# A lock file left readable to others (by touch, a restore, a sync tool) in a home that others may
# enter, held by another user who opened it for reading (one of the player's group where only the
# group may read it): the player's game starts, and the lock file is the player's alone from then
# on, so the lock it took keeps out a second copy started meanwhile.
lock=$player_home/.zentrobe.lock
while IFS='|' read -r what mode reader; do
  account 755 none
  install -m "$mode" -o "$player" -g "$player_group" /dev/null "$lock"
  hold "$reader" shared "$lock" || continue
  two_sessions "$what, held by another user" -- HOME="$public/other-home"
  check "$what, held by another user: the lock file afterwards" \
    ".zentrobe.lock 600 $player" "$(cd "$player_home" && stat -c '%n %a %u' .zentrobe.lock*)"
  release
done <<CASES
lock file readable by all|644|$other
lock file readable by the group|640|$other:$player_group
lock file readable by others|604|$other
CASES

# Places where a file of the player's, locked by another process, is no lock of the player's game:
# the runtime directory when others may add to it or when it is another user's, and a lock path
# that is a link to such a file or a FIFO. The game starts, without the lock there.
plant() {  # KIND PATH: a plain file of the player's, or a link to one, or a FIFO
  local target=$2
  case $1 in
    link)
      target=$public/linked.lock
      ln -s "$target" "$2" && chown -h "$player:$player_group" "$2" ;;
    fifo)
      mkfifo -m 600 "$2" && chown "$player:$player_group" "$2"
      return ;;
  esac
  install -m 600 -o "$player" -g "$player_group" /dev/null "$target"
}
while IFS='|' read -r what home_mode runtime_kind kind path; do
  account "$home_mode" "$runtime_kind"
  rm -f "$public/linked.lock"
  plant "$kind" "$path"
  if hold 0 exclusive "$path"; then
    play
    check "$what: exit code" 0 "$code"
    check "$what: messages" "" "$err"
    release
  fi
done <<CASES
runtime directory that the group may write to|700|group-writable|file|$runtime/zentrobe.lock
runtime directory of another user's|700|others|file|$runtime/zentrobe.lock
home that others may write to|702|none|file|$player_home/.zentrobe.lock
home that the group may write to|770|none|file|$player_home/.zentrobe.lock
link at the lock path|700|none|link|$player_home/.zentrobe.lock
FIFO at the lock path|700|none|fifo|$player_home/.zentrobe.lock
CASES

# A lock file of another user's that the player's copy can open all the same, as one that may
# override file modes can (root's own copy, say): no lock of the player's, whoever holds it. The game
# starts and leaves the file as it was.
account 700 none
install -m 600 -o "$other" -g "$other_group" /dev/null "$lock"
with_dac_override=("${as_player[@]}" --inh-caps=+dac_override --ambient-caps=+dac_override)
if ! "${with_dac_override[@]}" true 2>/dev/null; then
  echo "note: no program of the player's may override file modes here; the lock file of another user's is left untried" >&2
elif hold 0 exclusive "$lock"; then
  run_in "$public/elsewhere" timeout 30 "${with_dac_override[@]}" "${session[@]}" "$game/launcher"
  check "lock file of another user's: exit code" 0 "$code"
  check "lock file of another user's: messages" "" "$err"
  check "lock file of another user's: left as it was" ".zentrobe.lock 600 $other" \
    "$(cd "$player_home" && stat -c '%n %a %u' .zentrobe.lock*)"
  release
fi

# Another copy renaming its own new lock file over the lock path at the moment that decides, forced
# by a library preloaded into the player's copy (lock_race.cpp): as the player's copy makes the file
# that is to replace a readable one, and as it locks a file of its own. The other copy holds its
# file locked: the player's copy finds it at the path in the end and ends, leaving it in place and
# nothing of its own.
while IFS='|' read -r what at mode; do
  account 700 none
  install -m "$mode" -o "$player" -g "$player_group" /dev/null "$lock"
  install -m 600 -o "$player" -g "$player_group" /dev/null "$lock.theirs"
  their_inode=$(stat -c %i "$lock.theirs")
  hold 0 exclusive "$lock.theirs" || continue
  play LD_PRELOAD="$preload" ZENTROBE_RACE_AT="$at" ZENTROBE_RACE_PATH="$lock" ZENTROBE_RACE_FILE="$lock.theirs"
  check "$what: exit code" 6 "$code"
  check "$what: message" "$running" "$err"
  check "$what: the lock files afterwards" ".zentrobe.lock $their_inode" \
    "$(cd "$player_home" && stat -c '%n %i' .zentrobe.lock*)"
  release
done <<CASES
another copy's file renamed in as this one makes its replacement|mkstemp|644
another copy's file renamed in as this one locks|flock|600
CASES

# A mount namespace of the test's own, kept by a sleeping process: what a case mounts there, only the
# programs that it starts there (in_namespace) see, and it goes with the namespace.
open_namespace() {
  unshare --mount --propagation private sleep 300 &
  namespace=$!
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(readlink "/proc/$namespace/ns/mnt")" != "$(readlink /proc/self/ns/mnt)" ] && return 0
    sleep 0.05
  done
  return 1
}
# Entering the namespace leaves a program at its root; nsenter's own --wd would open DIRECTORY
# outside it.
in_namespace() {  # DIRECTORY COMMAND...
  nsenter --target "$namespace" --mount bash -c 'cd "$1" && shift && exec "$@"' - "$@"
}
close_namespace() {
  kill "$namespace"
  wait "$namespace" 2>/dev/null
  namespace=
}
can_mount=no
mkdir -p "$public/mounts"
if open_namespace && in_namespace / mount -t tmpfs none "$public/mounts" 2>/dev/null; then
  can_mount=yes
  close_namespace
else
  echo "note: no mount namespace of the test's own here; the cases that mount (a relative home, other file systems) are left untried" >&2
  [ -n "$namespace" ] && close_namespace
fi

# The password database naming a relative home, as the player's game alone sees it (a copy bound over
# it in the namespace), and a directory of that name where the game starts, holding a locked lock
# file of the player's: no home directory of the lock's, not one found from wherever the game starts.
if [ $can_mount = yes ]; then
  account 700 none
  awk -F: -v OFS=: -v user=zentrobe-player '$1 == user { $6 = "zentrobe-home" } { print }' /etc/passwd \
    >"$public/passwd"
  install -d -m 700 -o "$player" -g "$player_group" "$public/elsewhere/zentrobe-home"
  install -m 600 -o "$player" -g "$player_group" /dev/null "$public/elsewhere/zentrobe-home/.zentrobe.lock"
  open_namespace
  in_namespace / mount --bind "$public/passwd" /etc/passwd
  check "relative home: the password database as the game sees it" zentrobe-home \
    "$(in_namespace / getent passwd zentrobe-player | cut -d: -f6)"
  if hold 0 exclusive "$public/elsewhere/zentrobe-home/.zentrobe.lock"; then
    run_in / in_namespace "$public/elsewhere" timeout 30 "${as_player[@]}" "${session[@]}" "$game/launcher"
    check "relative home: exit code" 0 "$code"
    check "relative home: messages" "" "$err"
    release
  fi
  close_namespace
fi

# The same race at the lock with a file on another file system that has the inode number of the
# file locked: the lock path and the files are in the namespace, on file systems of their own (the
# home's a new one), and the preloaded library binds the other copy's file over the path, for which
# the player's copy is given the power to mount.
if [ $can_mount = yes ]; then
  account 700 none
  theirs=$public/mounts/theirs
  mkdir -p "$theirs"
  open_namespace
  in_namespace / mount -t tmpfs -o "mode=700,uid=$player,gid=$player_group" zentrobe-home "$player_home"
  in_namespace / mount -t tmpfs -o mode=755 zentrobe-theirs "$theirs"
  in_namespace / install -m 600 -o "$player" -g "$player_group" /dev/null "$lock"
  in_namespace / install -m 600 -o "$player" -g "$player_group" /dev/null "$theirs/zentrobe.lock"
  read -r lock_device lock_inode theirs_device theirs_inode \
    < <(in_namespace / stat -c '%d %i' "$lock" "$theirs/zentrobe.lock" | tr '\n' ' ')
  what="another copy's file on another file system bound in as this one locks"
  check "$what: the same inode number" "$lock_inode" "$theirs_inode"
  check "$what: another device" yes "$([ "$lock_device" != "$theirs_device" ] && echo yes)"
  if hold 0 exclusive "/proc/$namespace/root$theirs/zentrobe.lock"; then
    run_in / in_namespace "$public/elsewhere" timeout 30 "${as_player[@]}" --inh-caps=+sys_admin \
      --ambient-caps=+sys_admin "${session[@]}" LD_PRELOAD="$preload" ZENTROBE_RACE_AT=flock ZENTROBE_RACE_BY=bind \
      ZENTROBE_RACE_PATH="$lock" ZENTROBE_RACE_FILE="$theirs/zentrobe.lock" "$game/launcher"
    check "$what: exit code" 6 "$code"
    check "$what: message" "$running" "$err"
    release
  fi
  close_namespace
fi

# The program directory closed to the player (no search bit) while the game starts from elsewhere on
# the same file system: the working directory is another directory there, and the start ends before
# anything is loaded.
account 700 none
closed=$public/closed
"$assemble" "$closed" "$launcher" "$public/vm/libjvm.so"
chown -R "$player:$player_group" "$closed"
run_in "$public/elsewhere" as "$player" bash -c 'exec 3<"$1" && chmod 600 "$2" && exec /proc/self/fd/3' - "$closed/launcher" "$closed"
check "program directory closed to the player: exit code" 8 "$code"
check "program directory closed to the player: messages" 'Zentrobe: Failed to change working directory.' "$err"
chmod 755 "$closed"

# The same with the program directory the root of one file system and the game started from the root
# of another, which has the same inode number: not the program directory either.
if [ $can_mount = yes ]; then
  mkdir -p "$public/mounts/a" "$public/mounts/b"
  mounted=$public/mounts/a starting=$public/mounts/b
  open_namespace
  in_namespace / mount -t tmpfs -o mode=755 zentrobe-a "$mounted"
  in_namespace / mount -t tmpfs -o mode=755 zentrobe-b "$starting"
  in_namespace / "$assemble" "$mounted" "$launcher" "$public/vm/libjvm.so"
  in_namespace / chown -R "$player:$player_group" "$mounted"
  read -r mounted_device mounted_inode starting_device starting_inode \
    < <(in_namespace "$starting" stat -c '%d %i' "$mounted" . | tr '\n' ' ')
  check "program directory on another file system: the same inode number" "$mounted_inode" "$starting_inode"
  check "program directory on another file system: another device" yes \
    "$([ "$mounted_device" != "$starting_device" ] && echo yes)"
  run_in / in_namespace "$starting" "${as_player[@]}" bash -c 'exec 3<"$1" && chmod 600 "$2" && exec /proc/self/fd/3' \
    - "$mounted/launcher" "$mounted"
  check "program directory on another file system: exit code" 8 "$code"
  check "program directory on another file system: messages" 'Zentrobe: Failed to change working directory.' "$err"
  close_namespace
fi

finish
