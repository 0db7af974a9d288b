# Sourced by scripts/test, scripts/demo, scripts/release and scripts/bench: the Debian 11 userlands
# that the Linux targets are built against and tested in, one for each row of cmake/targets.txt
# that names one.

source "$(dirname "${BASH_SOURCE[0]}")/targets.sh"

# Where they are kept: the default of the build's ZENTROBE_SYSROOTS, read from cmake/targets.cmake,
# which names it once for both. A userland's name ends in a number that goes up when the packages
# below change, so that a machine's older copy is not taken for this one.
zentrobe_sysroots=$(sed -n 's/^set(ZENTROBE_SYSROOTS \([^ ]*\) CACHE PATH$/\1/p' \
  "$(dirname "${BASH_SOURCE[0]}")/../cmake/targets.cmake")
if [ -z "$zentrobe_sysroots" ]; then
  echo "cmake/targets.cmake sets no default ZENTROBE_SYSROOTS that scripts/sysroot.sh can read" >&2
  return 1
fi
# The C library's and GCC 10's headers and libraries, and the Java runtime a Debian 11 player has.
zentrobe_sysroot_packages=libc6-dev,libstdc++-10-dev,libgcc-10-dev,openjdk-17-jre-headless

# zentrobe_make_sysroot [TARGET...]: makes the userland of each TARGET (of every target that has
# one when none is named) once per machine from Debian's own servers, then leaves it as it is. The
# machine's own architecture's is installed by debootstrap, so that its programs run in a chroot
# (the release test plays the game there); another architecture's is unpacked by mmdebstrap, whose
# programs run under qemu and need no installation scripts. Links that name an absolute path are
# made relative, so that they lead inside the userland both for the compiler (--sysroot) and for a
# chroot; lld would otherwise link the static .a files that such links shadow.
zentrobe_make_sysroot() {
  local targets=("$@") target
  [ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(zentrobe_targets_with userland)
  for target in "${targets[@]}"; do
    zentrobe_make_one_sysroot "$target" || return 1
  done
}

zentrobe_make_one_sysroot() {
  local userland place parent making arch
  userland=$(zentrobe_target_fact "$1" userland)
  place=$zentrobe_sysroots/$userland
  [ -d "$place/usr/include" ] && return 0
  [ "$(id -u)" = 0 ] || { echo "no Debian 11 userland at $place (run as root to make it)" >&2; return 1; }
  # bullseye-<Debian's name of the architecture>-<number>
  arch=${userland#*-}
  arch=${arch%-*}
  parent=$(dirname "$place")
  mkdir -p "$parent"
  making=$(mktemp -d "$parent/making.XXXXXX")
  echo "== making the Debian 11 userland $place"
  local made=yes
  if [ "$arch" = "$(dpkg --print-architecture)" ]; then
    debootstrap --variant=minbase --include="$zentrobe_sysroot_packages" bullseye "$making" \
      http://deb.debian.org/debian >"$making.log" 2>&1 || made=no
  else
    mmdebstrap --variant=extract --architectures="$arch" --include="$zentrobe_sysroot_packages" bullseye "$making" \
      http://deb.debian.org/debian >"$making.log" 2>&1 || made=no
  fi
  if [ $made = no ]; then
    tail -20 "$making.log" >&2
    rm -rf "$making"
    echo "could not make the Debian 11 userland $place (log: $making.log)" >&2
    return 1
  fi
  (cd "$making" && find . -type l -lname '/*' | while read -r link; do
     ln -snf "$(realpath -m --relative-to="$(dirname "$link")" ".$(readlink "$link")")" "$link"
   done)
  chmod 755 "$making"
  # Whole or not at all: a run cut off while making leaves only its scratch folder.
  mv -T "$making" "$place" 2>/dev/null || rm -rf "$making"
  rm -f "$making.log"
}
