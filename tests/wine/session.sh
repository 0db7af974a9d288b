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
# Programs run in the session with WINEPREFIX=PREFIX, as `source session.sh env WINE PREFIX` sets.
set -u
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
action=$1 wine=$2 prefix=$3
wineserver=$(dirname "$wine")/wineserver

# A prefix that 32-bit wine made shows that it runs here; asking the 32-bit VM instead (as the
# first start must) now and then fails under qemu for reasons of its own.
usable() {
  if [ ! -x "$wine" ]; then
    echo "skipped: $wine is not installed"
    return 77
  fi
  if [ "$(basename "$wine")" = wine ] && [ ! -f "$prefix/system.reg" ] && ! "$here/../../scripts/runs-i386"; then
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

case $action in
  env) return 0 2>/dev/null || exit 0 ;;
  usable) usable; exit ;;
  start)
    usable >/dev/null || { echo "no wine session: $(usable)"; exit 0; }
    mkdir -p "$(dirname "$prefix")"
    # Tests that start side by side wait for the one prefix.
    (
      flock 9
      if [ ! -f "$prefix/system.reg" ]; then
        started=$(date +%s)
        "$wine" wineboot --init >/dev/null 2>&1
        echo "made the prefix $prefix in $(( $(date +%s) - started )) s"
      fi
    ) 9>"$prefix.lock"
    [ -f "$prefix/system.reg" ] || { echo "wine could not make the prefix $prefix" >&2; exit 1; }
    "$wineserver" -p </dev/null >/dev/null 2>&1
    # Wine's own services (services.exe, winedevice.exe and the like) start with the first program
    # of a session and live as long as its server, holding the output of whatever started them: a
    # test's, which CTest would then wait on until the session ends. They start here, on nothing.
    "$wine" wineboot </dev/null >/dev/null 2>&1
    echo "wine server of $prefix running"
    ;;
  stop)
    [ -x "$wineserver" ] && [ -d "$prefix" ] && "$wineserver" -k 2>/dev/null
    exit 0
    ;;
  *) echo "usage: session.sh start|stop|usable|env WINE PREFIX" >&2; exit 2 ;;
esac
