#!/usr/bin/env bash
# A failing start as a player in a desktop session meets it: on an X display (Xvfb) with the
# system's SDL2, the message appears in a window captioned "Zentrobe", the launcher waits while
# the window is open, and a key press closes it and ends the launcher with its code. The window is
# kept as a picture, window.png in the work directory. Without SDL2 or without a display, the line
# on standard error is all, and the launcher ends at once.
#
# Usage: message_window_linux.sh LAUNCHER STANDIN_VM WORK_DIRECTORY
set -u
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"
launcher=$1 standin=$2 work=$3
assemble=$here/../assemble-game-folder.sh

fresh_work "$work"
game=$work/game
"$assemble" "$game" "$launcher" "$standin"
message="Failed to create Java virtual machine."
cause="JNI_CreateJavaVM returned -6, JNI_EINVAL"
line="Zentrobe: $message ($cause)"

check "the launcher needs no SDL2 to start" "" "$(readelf -d "$launcher" | grep -i 'NEEDED.*sdl')"

server= shown=
cleanup() {
  [ -n "$shown" ] && kill "$shown" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
}
trap cleanup EXIT
# A display of the test's own, on a number that the server picks.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for ((i = 0; i < 100; i++)); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  check "Xvfb started" yes "no: $(cat "$work/xvfb.log")"
  finish
  exit
fi
export DISPLAY=:$(head -n 1 "$work/display")

window_id() {  # prints the id of the top-level window named "Zentrobe" once it is shown
  local id deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Zentrobe": .*/\1/p' | head -n 1)
    if [ -n "$id" ]; then
      sleep 1  # drawn
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
picture() {  # WINDOW NAME: NAME.ppm, the window's pixels, and NAME.png to look at
  xwd -silent -id "$1" >"$work/$2.xwd" && xwdtopnm "$work/$2.xwd" >"$work/$2.ppm" 2>/dev/null
  pnmtopng "$work/$2.ppm" >"$work/$2.png" 2>/dev/null
}
close() {  # WINDOW
  xdotool key --window "$1" Return 2>/dev/null
}

# What SDL2 draws for a text: the same box shown by another program, to compare the launcher's with.
reference() {  # NAME TEXT
  python3 -c '
import ctypes, sys
sdl = ctypes.CDLL("libSDL2-2.0.so.0")
sdl.SDL_ShowSimpleMessageBox(0x10, b"Zentrobe", sys.argv[1].encode(), None)' "$2" &
  shown=$!
  local id
  if id=$(window_id); then
    picture "$id" "$1"
    close "$id"
  fi
  wait "$shown"
  shown=
}
reference expected "$message"$'\n\n'"$cause"
reference other "Failed to find the main class."

ZENTROBE_STANDIN_FAIL=create "$game/launcher" 2>"$work/stderr" &
shown=$!
if id=$(window_id); then
  picture "$id" window
  check "window: the launcher waits while it is open" waiting "$(kill -0 "$shown" 2>/dev/null && echo waiting)"
  check "window: the message and its cause" same \
    "$(cmp -s "$work/window.ppm" "$work/expected.ppm" && echo same || echo "differs (see window.png, expected.png)")"
  check "window: another text's box differs from it" differs \
    "$(cmp -s "$work/window.ppm" "$work/other.ppm" && echo same || echo differs)"
  close "$id"
else
  check "window: shown, captioned Zentrobe" shown \
    "never; the launcher $(kill -0 "$shown" 2>/dev/null && echo 'still runs' || echo 'ended'); windows: $(xwininfo -root -tree | grep -c '^ *0x')"
fi
timeout 20 tail --pid="$shown" -f /dev/null
wait "$shown"
code=$?
shown=
check "window closed: exit code" 2 "$code"
check "window closed: the line on standard error" "$line" "$(<"$work/stderr")"

# No window where it cannot be shown: the start ends at once, with its line.
no_window() {  # WHAT COMMAND...
  local what=$1
  shift
  run_in "$work" timeout 20 "$@"
  check "$what: exit code" 2 "$code"
  check "$what: messages" "$line" "$err"
  check "$what: no window" "" "$(xwininfo -root -tree | grep '"Zentrobe"')"
}
no_window "no display" env -u DISPLAY ZENTROBE_STANDIN_FAIL=create "$game/launcher"
sdl=$(ldconfig -p | sed -n 's/^\s*libSDL2-2\.0\.so\.0 (.*) => //p' | head -n 1)
if [ -n "$sdl" ] && unshare --mount true 2>/dev/null; then
  no_window "no SDL2" unshare --mount sh -c 'mount --bind /dev/null "$1" && shift && exec "$@"' - "$sdl" \
    env ZENTROBE_STANDIN_FAIL=create "$game/launcher"
else
  echo "note: SDL2 cannot be hidden here (no mount namespace of the test's own); the start without it is left out" >&2
fi

finish
