# Sourced by scripts/test, scripts/demo, scripts/release and scripts/bench: the Debian 11 userland
# that the Linux x86-64 build is compiled against and that the test of the Linux archive runs in.

# Its place; the preset linux64 names the same (ZENTROBE_SYSROOT). The number goes up when the
# packages below change, so that a machine's older copy is not taken for this one.
zentrobe_sysroot=/var/cache/zentrobe-sysroot/bullseye-amd64-1
# The C library's and GCC 10's headers and libraries, and the Java runtimes a Debian 11 player has.
zentrobe_sysroot_packages=libc6-dev,libstdc++-10-dev,libgcc-10-dev,openjdk-17-jre-headless

# zentrobe_make_sysroot: makes the userland once per machine with debootstrap from Debian's own
# servers, then leaves it as it is. Links that name an absolute path are made relative, so that
# they lead inside the userland both for the compiler (--sysroot) and for a chroot.
zentrobe_make_sysroot() {
  [ -d "$zentrobe_sysroot/usr/include" ] && return 0
  [ "$(id -u)" = 0 ] || { echo "no Debian 11 userland at $zentrobe_sysroot (run as root to make it)" >&2; return 1; }
  local parent making
  parent=$(dirname "$zentrobe_sysroot")
  mkdir -p "$parent"
  making=$(mktemp -d "$parent/making.XXXXXX")
  echo "== making the Debian 11 userland $zentrobe_sysroot"
  if ! debootstrap --variant=minbase --include="$zentrobe_sysroot_packages" bullseye "$making" \
       http://deb.debian.org/debian >"$making.log" 2>&1; then
    tail -20 "$making.log" >&2
    rm -rf "$making"
    echo "debootstrap could not make the Debian 11 userland (log: $making.log)" >&2
    return 1
  fi
  (cd "$making" && find . -type l -lname '/*' | while read -r link; do
     ln -snf "$(realpath -m --relative-to="$(dirname "$link")" ".$(readlink "$link")")" "$link"
   done)
  chmod 755 "$making"
  # Whole or not at all: a run cut off while making leaves only its scratch folder.
  mv -T "$making" "$zentrobe_sysroot" 2>/dev/null || rm -rf "$making"
  rm -f "$making.log"
}
