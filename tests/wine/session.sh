#!/usr/bin/env bash
# One wine prefix and one wine server per Windows build, shared by every test that runs a program
# of that build under wine: a server started once spares each run its start.
#
# Usage: session.sh start|stop|usable WINE PREFIX
#   start   makes the prefix if it is missing and starts its server, kept until stop
#   stop    ends the prefix's server and every program still running in it
#   usable  exits 0 where WINE can run here, else prints why not in one line and exits 77
#   WINE    wine's loader for the build's programs: /usr/lib/wine/wine (32-bit) or
#           /usr/lib/wine/wine64
# Programs run in the session with WINEPREFIX=PREFIX, as `source session.sh env WINE PREFIX` sets;
# that also gives the sourcing script wine_run, below.
#
# Every prefix is a 64-bit one, made and served by wine64, which runs on this kernel whatever it
# is; a 32-bit program runs in it through wine's WoW64, with the 32-bit loader. Where the kernel
# cannot run 32-bit programs itself, qemu runs that loader, and 32-bit wine then now and then
# fails in its own start: qemu reports an uncaught signal, the loader cannot load kernel32.dll, or
# nothing happens at all. With a 64-bit prefix nothing of wine's own runs under qemu but the part
# of wineboot that sets up the 32-bit system folder; only our own programs do, and wine_run tells
# wine's failures in their start from theirs.
#
# Time: ZENTROBE_WINE_BUDGET, where set, is the seconds the caller has in all (CTest's TIMEOUT of
# the test, less a margin). Every step's limit is cut to what is left of it, so no retry can run
# a test past its TIMEOUT.
set -u
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
action=$1 wine=$2 prefix=$3
wine64=$(dirname "$wine")/wine64
wineserver=$(dirname "$wine")/wineserver
# Seconds for one making of the prefix and for one start of its services: both run natively,
# but for the 32-bit system folder's setup; the limits catch a hang, not a slow machine.
make_limit=900 boot_limit=300
# Ready: the prefix has all of wine's files; an interrupted wineboot can leave system.reg alone.
ready_mark=$prefix/.session-ready
# A made prefix is kept for the machine, for wine's version and the way it is made here (the
# overrides below; "1" stands for this script's way and changes with it): later sessions on this
# machine copy it in seconds. ZENTROBE_WINE_CACHE names another folder, or "none" for no cache.
cache_folder=${ZENTROBE_WINE_CACHE:-/var/cache/zentrobe-wine}
budget_end=$(( $(date +%s) + ${ZENTROBE_WINE_BUDGET:-86400} ))

# limit SECONDS: prints SECONDS, or what is left of the budget where that is less; fails where
# nothing is left.
limit() {
  local left=$(( budget_end - $(date +%s) ))
  [ "$left" -gt 0 ] || return 1
  echo $(( $1 < left ? $1 : left ))
}

usable() {
  local loader
  for loader in "$wine" "$wine64"; do
    if [ ! -x "$loader" ]; then
      echo "skipped: $loader is not installed"
      return 77
    fi
  done
  if [ "$(basename "$wine")" = wine ] && ! "$here/../../scripts/i386-mode" >/dev/null; then
    echo "skipped: this machine runs no 32-bit programs, natively or emulated"
    return 77
  fi
  return 0
}

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

# The wine server of this prefix, as a process: wine names the server's directory after the
# prefix's device and inode, and the server runs in it. Prints its pid and arguments.
session_server() {
  local directory pid
  [ -d "$prefix" ] || return 1
  directory=$(printf 'server-%x-%x' $(stat -c '%d %i' "$prefix"))
  for pid in $(pgrep '^wineserver'); do
    if [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null)")" = "$directory" ]; then
      echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
      return 0
    fi
  done
  return 1
}

# Waits up to SECONDS for the prefix's server to end with its last program, then ends it and every
# program still running in it. The server writes the registry as it ends.
end_server() {  # SECONDS
  session_server >/dev/null || return 0
  [ "$1" -gt 0 ] && timeout "$1" "$wineserver" -w 9>&- && return 0
  "$wineserver" -k 2>/dev/null 9>&-
  timeout 60 "$wineserver" -w 9>&-
}

# Making the prefix is wine's own work, so a failure of it is wine's: it is made once more, and a
# second failure fails the session.
make_prefix() {
  local attempt started status errors seconds
  errors=$(mktemp)
  for attempt in 1 2; do
    seconds=$(limit $make_limit) || break
    [ -d "$prefix" ] && end_server 0
    rm -rf "$prefix"
    started=$(date +%s)
    timeout -k 10 "$seconds" "$wine64" wineboot --init >/dev/null 2>"$errors" 9>&-
    status=$?
    # Wine writes the registry once its server ends, with the last of the programs that wineboot
    # left behind (explorer.exe and the like).
    end_server 60
    if [ $status -eq 0 ] && [ -f "$prefix/system.reg" ] && [ -f "$prefix/.update-timestamp" ] &&
      [ -f "$prefix/drive_c/windows/system32/kernel32.dll" ] &&
      [ -f "$prefix/drive_c/windows/syswow64/kernel32.dll" ]; then
      touch "$ready_mark"
      echo "made the prefix $prefix in $(( $(date +%s) - started )) s"
      rm -f "$errors"
      return 0
    fi
    echo "wine could not make the prefix $prefix (attempt $attempt, exit $status):" \
      "$(grep -a -m 1 . "$errors")" >&2
  done
  rm -f "$errors"
  return 1
}

# The machine's copy of a made prefix for this wine, as a file name; nothing where there is none.
cache_file() {
  local version
  [ "$cache_folder" != none ] || return 1
  version=$("$wine64" --version 2>/dev/null | tr -c 'A-Za-z0-9.~+-' _) || return 1
  echo "$cache_folder/prefix-1-win64-$version.tar"
}

# Copies the machine's made prefix into place; fails where there is none or it does not hold one.
copy_cached_prefix() {
  local cached started
  cached=$(cache_file) && [ -f "$cached" ] || return 1
  started=$(date +%s)
  rm -rf "$prefix"
  mkdir -p "$prefix"
  if tar -xf "$cached" -C "$prefix" && [ -f "$ready_mark" ]; then
    echo "copied the prefix $prefix from $cached in $(( $(date +%s) - started )) s"
    return 0
  fi
  echo "the machine's prefix $cached does not hold a prefix; making one" >&2
  rm -rf "$prefix"
  return 1
}

# Keeps the made prefix for the machine: written aside, then moved into place, so that a session
# beside this one never reads half a file.
cache_prefix() {
  local cached partial
  cached=$(cache_file) && mkdir -p "$cache_folder" 2>/dev/null || return 0
  partial=$(mktemp "$cached.XXXXXX" 2>/dev/null) || return 0
  if tar -cf "$partial" -C "$prefix" . 2>/dev/null && chmod 644 "$partial" && mv -f "$partial" "$cached"; then
    echo "kept the prefix for this machine in $cached"
  else
    rm -f "$partial"
  fi
}

# A server that ends with its last program (as wine starts one by itself) is replaced by one that
# stays; then wineboot starts wine's own services (services.exe, winedevice.exe and the like),
# which live as long as the server and hold the output of whatever started them: a test's, which
# CTest would then wait on until the session ends. They start here, on nothing.
start_server() {
  local attempt started status errors server seconds
  errors=$(mktemp)
  for attempt in 1 2; do
    seconds=$(limit $boot_limit) || break
    server=$(session_server)
    [ -n "$server" ] && [[ $server != *' -p ' ]] && end_server 30
    started=$(date +%s)
    # Neither the server nor the services may hold the session's lock (descriptor 9) for their life.
    session_server >/dev/null || "$wineserver" -p </dev/null >/dev/null 2>&1 9>&-
    timeout -k 10 "$seconds" "$wine64" wineboot </dev/null >/dev/null 2>"$errors" 9>&-
    status=$?
    server=$(session_server)
    if [ $status -eq 0 ] && [[ $server == *' -p ' ]]; then
      echo "wine server of $prefix running (pid ${server%% *}), its services started in $(( $(date +%s) - started )) s"
      rm -f "$errors"
      return 0
    fi
    echo "wine could not start the session of $prefix (attempt $attempt, exit $status," \
      "server: ${server:-none}): $(grep -a -m 1 . "$errors")" >&2
    end_server 0
  done
  rm -f "$errors"
  return 1
}

# Prints why a run that ended with STATUS and printed OUTPUT (both of its outputs) failed in wine's
# own start, before the program's first step; fails where it did not. A program of ours shows its
# first step with a line that matches $wine_started; once that line is out, whatever follows is
# the program's own, a hang or a crash included. Before it, wine's loader ends with the status it
# failed with (0xc0000135, of which 53 is what the shell sees), qemu kills itself with the signal
# it reports, or nothing ends. Programs that wine starts beside a test's (explorer.exe and the
# like) write to the same standard error, so qemu's report alone does not show that the test's
# program failed.
start_failure() {  # STATUS OUTPUT LIMIT
  if [ -n "${wine_started:-}" ] && grep -a -q -E -- "$wine_started" "$2"; then
    return 1
  fi
  case $1 in
    124 | 137) echo "no first line within $3 s" ;;
    53) grep -a -m 1 '^wine: could not load kernel32\.dll' "$2" ;;
    129 | 13[0-9] | 14[0-9] | 15[0-9]) grep -a -m 1 '^qemu: uncaught target signal' "$2" ;;
    *) return 1 ;;
  esac
}

# wine_run LIMIT COMMAND...: runs COMMAND, a program under wine, in the session, for at most LIMIT
# seconds (less where the budget has less left). Where wine failed in the program's start (see
# start_failure), runs it again, at most twice more, saying so on the caller's standard error as
# it was when the session script was sourced. The caller names the program's first line in
# wine_started, an extended regular expression; for wine's own programs it is left empty. Both
# outputs of COMMAND are passed on once it has ended; its exit status is returned.
wine_run() {
  local limit=$1 attempt status output errors both reason seconds
  shift
  output=$(mktemp) errors=$(mktemp) both=$(mktemp)
  for attempt in 1 2 3; do
    if ! seconds=$(limit "$limit"); then
      echo "wine_run: no time left in the test's budget for $(basename "$2")" >&"$wine_notes"
      status=124
      break
    fi
    if ! session_server >/dev/null; then
      echo "wine_run: the server of $prefix is gone; starting it again" >&"$wine_notes"
      (flock 9 && start_server) 9>"$prefix.lock" >&"$wine_notes" 2>&1
    fi
    timeout -k 10 "$seconds" "$@" >"$output" 2>"$errors"
    status=$?
    cat "$output" "$errors" >"$both"
    reason=$(start_failure $status "$both" "$seconds") || break
    [ $attempt -lt 3 ] && echo "wine_run: $reason; running $(basename "$2") again" >&"$wine_notes"
  done
  cat "$output"
  cat "$errors" >&2
  rm -f "$output" "$errors" "$both"
  return $status
}

case $action in
  env)
    exec {wine_notes}>&2
    wine_started=
    return 0 2>/dev/null || exit 0
    ;;
  usable) usable; exit ;;
  start)
    usable >/dev/null || { echo "no wine session: $(usable)"; exit 0; }
    mkdir -p "$(dirname "$prefix")"
    # Tests that start side by side wait for the one prefix and its server.
    (
      flock 9
      if [ ! -f "$ready_mark" ] && ! copy_cached_prefix; then
        make_prefix || { echo "wine could not make the prefix $prefix" >&2; exit 1; }
        cache_prefix
      fi
      start_server
    ) 9>"$prefix.lock"
    ;;
  stop)
    [ -x "$wineserver" ] && end_server 0
    exit 0
    ;;
  *) echo "usage: session.sh start|stop|usable|env WINE PREFIX" >&2; exit 2 ;;
esac
