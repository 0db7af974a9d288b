#!/usr/bin/env bash
# The Linux archive on the Linux that players have: its launcher and libnimbrel.so, unpacked into a
# game folder laid out as scripts/demo lays it (the game's archives, the stand-in steam_api built
# against the same userland, the VM library linked in at lib/server), run inside a Debian 11
# userland (glibc 2.31, GCC 10's runtime) with that system's own OpenJDK 17. The sample game plays
# its session there: the natives answer, the events arrive, the launcher ends with 0.
#
# Usage: old_linux.sh VERSION CMAKE BUILD WORK GAME_FOLDER USERLAND
# Exits 77 (skipped) with a one-line reason where the userland cannot be entered.
set -u
here=$(dirname "$(realpath "$0")")
source "$here/../../launcher/tests/lib.sh"
source "$here/pack.sh"
source "$here/../../tests/jni-warnings.sh"
version=$1 cmake=$2 build=$3 work=$4 built=$5 userland=$6
vm=/usr/lib/jvm/java-17-openjdk-amd64

if [ ! -x "$userland$vm/bin/java" ]; then
  echo "skipped: no Debian 11 userland with OpenJDK 17 at $userland (scripts/sysroot.sh makes it)"
  exit 77
fi
if [ "$(id -u)" != 0 ] || ! unshare --mount true 2>/dev/null; then
  echo "skipped: entering the Debian 11 userland takes root (chroot, a private /proc)"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/archive"
scratch=$work
pack_archive "$cmake" "$build" "$work" || exit
(cd "$work/archive" && "$cmake" -E tar xf "../zentrobe-shell-$version-linux-x86_64.tar.gz")

# The game folder inside the userland, under a name of this run's own; it goes when the test ends.
inside=$(mktemp -d "$userland/tmp/zentrobe-old-linux.XXXXXX")
trap 'rm -rf "$inside"' EXIT
game=$inside/game
mkdir -p "$game/lib/server" "$inside/home"
chmod 700 "$inside/home"
for file in "$built"/*; do
  case $(basename "$file") in launcher | libnimbrel.so | lib | steam-save) ;; *) cp -a "$file" "$game/" ;; esac
done
cp "$work/archive/launcher" "$work/archive/libnimbrel.so" "$game/"
ln -s "$vm/lib/server/libjvm.so" "$game/lib/server/libjvm.so"
at=/tmp/$(basename "$inside")

# The player's session as the userland's own programs see it: its /proc (the launcher finds its
# own folder there), an environment of its own, OpenJDK 17's two unknown options let through, no
# performance data left in its /tmp, and
# -Xcheck:jni as in every test VM. The player is root, whose lock file the launcher keeps in the home
# directory that the userland's password database gives, /root: an empty one of this run's own, so
# that nothing is left in the userland and no other run that enters it at the same time is taken for
# a running copy.
run_in "$work" unshare --mount --fork sh -c 'root=$1; shift; mount -t proc proc "$root/proc" &&
  mount -t tmpfs -o mode=700 tmpfs "$root/root" && exec chroot "$root" "$@"' sh "$userland" \
  /usr/bin/env -i PATH=/usr/bin:/bin HOME="$at/home" LC_ALL=C.UTF-8 \
  JAVA_TOOL_OPTIONS="-XX:+IgnoreUnrecognizedVMOptions -XX:-UsePerfData -Xcheck:jni" "$at/game/launcher"
if [ "$code" != 0 ]; then
  echo "the sample game could not run in Debian 11 (exit $code): $(printf '%s\n' "$err" "$out" | grep -v '^Picked up' | grep -m1 .)"
fi
check "exit code" 0 "$code"
check "error output" "Picked up JAVA_TOOL_OPTIONS: -XX:+IgnoreUnrecognizedVMOptions -XX:-UsePerfData -Xcheck:jni" "$err"
check "no JNI warnings" 0 \
  "$(fail_on_jni_warnings --listener-lookups <(printf '%s\n' "$out" "$err") "Debian 11" >&2; echo $?)"
check "Steam started and stopped" $'call  SteamAPI_Init -> true\ncall  SteamAPI_Shutdown -> done' \
  "$(grep -E '^call  SteamAPI_(Init|Shutdown)' <<<"$out")"
check "the natives answer" "call  GetStat runs_started -> true 0" "$(grep -E '^call  GetStat runs_started' <<<"$out")"
check "the events arrive" $'event onUserStatsReceived(22202, 1, 76561197960287930)\nevent onOverlayActivated(false)' \
  "$(grep -E '^event (onUserStatsReceived|onOverlayActivated\(false)' <<<"$out")"
finish
