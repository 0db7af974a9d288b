#!/usr/bin/env bash
# One wine prefix and one wine server per Windows build, shared by every test that runs a program
# of that build under wine: making a prefix takes minutes (more under qemu, where 32-bit wine
# runs on a kernel that cannot run 32-bit programs itself), and a server started once spares each
# run its start.
#
# Usage: session.sh start|stop|usable WINE PREFIX
#   start   makes the prefix if it is missing and starts its server, kept until stop
#   stop    ends the prefix's server and every program still running in it
#   usable  exits 0 where WINE can run here, else prints why not in one line and exits 77
#   WINE    wine's loader for the build: /usr/lib/wine/wine (32-bit) or /usr/lib/wine/wine64
# Programs run in the session with WINEPREFIX=PREFIX, as `source session.sh env WINE PREFIX` sets;
# that also gives the sourcing script wine_run, below.
#
# Under qemu, 32-bit wine now and then fails in its own start, whatever it runs: qemu reports an
# uncaught signal, wine's loader cannot load kernel32.dll, or the program never ends. Making the
# prefix, starting the server and each wine_run check for this and do the step again, a bounded
# number of times, saying so; a program that fails the same way every time still fails.
set -u
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
action=$1 wine=$2 prefix=$3
wineserver=$(dirname "$wine")/wineserver
# Seconds, from what each step took here under qemu with a wide margin: making the prefix took
# 623 to 808 s, starting the server's services 263 to 571 s.
make_limit=1500 boot_limit=900
# Ready: the prefix has all of wine's files; an interrupted wineboot can leave system.reg alone.
ready_mark=$prefix/.session-ready

# A prefix that 32-bit wine made shows that it runs here; asking the 32-bit VM instead (as the
# first start must) now and then fails under qemu for reasons of its own.
usable() {
  if [ ! -x "$wine" ]; then
    echo "skipped: $wine is not installed"
    return 77
  fi
  if [ "$(basename "$wine")" = wine ] && [ ! -f "$ready_mark" ] && ! "$here/../../scripts/runs-i386"; then
    echo "skipped: this machine runs no 32-bit programs, natively or emulated"
    return 77
  fi
  return 0
}

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
if [ "$(basename "$wine")" = wine ]; then
  export WINEARCH=win32
else
  export WINEARCH=win64
fi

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

# Prints why STATUS and the standard error in ERRORS show that wine failed in its own start, or
# fails where they do not. Wine's loader ends with the status it failed with (0xc0000135, of which
# 53 is what the shell sees); qemu kills itself with the signal it reports. Programs that wine
# starts beside a test's (explorer.exe and the like) write to the same standard error, so qemu's
# report alone does not show that the test's program failed.
start_failure() {  # STATUS ERRORS LIMIT
  case $1 in
    124 | 137) echo "no end within $3 s" ;;
    53) grep -a -m 1 '^wine: could not load kernel32\.dll' "$2" ;;
    129 | 13[0-9] | 14[0-9] | 15[0-9]) grep -a -m 1 '^qemu: uncaught target signal' "$2" ;;
    *) return 1 ;;
  esac
}

make_prefix() {
  local attempt started status errors
  errors=$(mktemp)
  for attempt in 1 2; do
    [ -d "$prefix" ] && end_server 0
    rm -rf "$prefix"
    started=$(date +%s)
    timeout -k 10 $make_limit "$wine" wineboot --init >/dev/null 2>"$errors" 9>&-
    status=$?
    # Wine writes the registry once its server ends, which waits for the last of the programs that
    # wineboot left behind (explorer.exe and the like) and may never come under qemu.
    end_server 60
    if [ $status -eq 0 ] && [ -f "$prefix/system.reg" ] && [ -f "$prefix/.update-timestamp" ] &&
      [ -f "$prefix/drive_c/windows/system32/kernel32.dll" ]; then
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

# A server that ends with its last program (as wine starts one by itself) is replaced by one that
# stays; then wineboot starts wine's own services (services.exe, winedevice.exe and the like),
# which live as long as the server and hold the output of whatever started them: a test's, which
# CTest would then wait on until the session ends. They start here, on nothing.
start_server() {
  local attempt started status errors server
  errors=$(mktemp)
  for attempt in 1 2; do
    server=$(session_server)
    [ -n "$server" ] && [[ $server != *' -p ' ]] && end_server 30
    started=$(date +%s)
    # Neither the server nor the services may hold the session's lock (descriptor 9) for their life.
    session_server >/dev/null || "$wineserver" -p </dev/null >/dev/null 2>&1 9>&-
    WINEDEBUG=-all timeout -k 10 $boot_limit "$wine" wineboot </dev/null >/dev/null 2>"$errors" 9>&-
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

# wine_run LIMIT COMMAND...: runs COMMAND, a program under wine, in the session. Where wine itself
# failed to start it or it ran past LIMIT seconds, runs it again, at most twice more, saying so on
# the caller's standard error as it was when the session script was sourced. COMMAND's standard
# error is passed on once it has ended; its exit status is returned.
wine_run() {
  local limit=$1 attempt status errors reason
  shift
  errors=$(mktemp)
  for attempt in 1 2 3; do
    if ! session_server >/dev/null; then
      echo "wine_run: the server of $prefix is gone; starting it again" >&"$wine_notes"
      (flock 9 && start_server) 9>"$prefix.lock" >&"$wine_notes" 2>&1
    fi
    timeout -k 10 "$limit" "$@" 2>"$errors"
    status=$?
    reason=$(start_failure $status "$errors" "$limit") || break
    [ $attempt -lt 3 ] && echo "wine_run: $reason; running $(basename "$2") again" >&"$wine_notes"
  done
  cat "$errors" >&2
  rm -f "$errors"
  return $status
}

case $action in
  env)
    exec {wine_notes}>&2
    return 0 2>/dev/null || exit 0
    ;;
  usable) usable; exit ;;
  start)
    usable >/dev/null || { echo "no wine session: $(usable)"; exit 0; }
    mkdir -p "$(dirname "$prefix")"
    # Tests that start side by side wait for the one prefix and its server.
    (
      flock 9
      if [ ! -f "$ready_mark" ]; then
        make_prefix || { echo "wine could not make the prefix $prefix" >&2; exit 1; }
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
