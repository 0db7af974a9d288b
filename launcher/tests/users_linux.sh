#!/usr/bin/env bash
# The Linux launcher started by users of the test's own, where what one user may do to another's
# files decides the outcome: one running copy per player whatever the session, a lock that no other
# user can hold, and the directory checks that root's powers would skip.
#
# Usage: users_linux.sh LAUNCHER STANDIN_VM WORK_DIRECTORY
# Exits 77 (skipped) where it cannot make users and start programs as them, which takes root.
set -u
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"
launcher=$1 standin=$2 work=$3
assemble=$here/../assemble-game-folder.sh

if [ "$(id -u)" != 0 ]; then
  echo "skipped: the cases take users of their own and their runtime directories, which takes root"
  exit 77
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
holder=
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null
  rm -rf "$public" "$runtime" "$player_home"/.zentrobe.lock*
  [ $made_run_user = yes ] && rmdir /run/user 2>/dev/null
}
trap cleanup EXIT

mkdir -p "$public/vm" "$public/elsewhere"
cp "$standin" "$public/vm/libjvm.so"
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

# The game as the player, in a session without a runtime directory and with the player's home
# unless SETTINGS say otherwise. A start that hangs ends after 30 seconds (124).
game_as_player() {  # [NAME=VALUE...]
  timeout 30 setpriv --reuid="$player" --regid="$player_group" --init-groups \
    env -u XDG_RUNTIME_DIR HOME="$player_home" "$@" "$game/launcher"
}

play() {  # [NAME=VALUE...]
  run_in "$public/elsewhere" game_as_player "$@"
}

# A flock on PATH, held by USER's process until release: shared, on a descriptor opened for reading
# only, or exclusive, on one opened for reading and writing. flock ignores the open mode.
hold() {  # UID shared|exclusive PATH
  local open='exec 9<>"$1" && flock -n -x 9'
  [ "$2" = shared ] && open='exec 9<"$1" && flock -n -s 9'
  : >"$work/holding"
  # Started as a plain command, so that $! is the holder itself and not a shell around it.
  setpriv --reuid="$1" --regid="$(id -g "$1")" --init-groups bash -c "$open && echo held && exec sleep 300" - "$3" \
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
two_sessions() {  # WHAT HOME_MODE RUNTIME FIRST_SETTINGS... -- SECOND_SETTINGS...
  local what=$1 first=() second=()
  account "$2" "$3"
  shift 3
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
two_sessions "runtime directory and home for both" 700 private "${desktop[@]}" -- HOME="$public/other-home"
two_sessions "no runtime directory (no session), another HOME" 700 none HOME="$player_home" -- \
  HOME="$public/other-home"
two_sessions "a home that the group may write to" 770 private "${desktop[@]}" -- HOME="$public/other-home"

# A lock file left readable to others (by touch, a restore, a sync tool) in a home that others may
# enter, held by another user who opened it for reading: the player's game starts, and the lock file
# is the player's alone from then on.
account 755 none
lock=$player_home/.zentrobe.lock
install -m 644 -o "$player" -g "$player_group" /dev/null "$lock"
if hold "$other" shared "$lock"; then
  play
  check "readable lock file held by another user: exit code" 0 "$code"
  check "readable lock file held by another user: messages" "" "$err"
  check "readable lock file held by another user: the lock file afterwards" \
    ".zentrobe.lock 600 $player" "$(cd "$player_home" && stat -c '%n %a %u' .zentrobe.lock*)"
  release
fi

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
link at the lock path|700|none|link|$player_home/.zentrobe.lock
FIFO at the lock path|700|none|fifo|$player_home/.zentrobe.lock
CASES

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

finish
