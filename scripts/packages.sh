# Installs, as root on Debian 12, the packages the build, the tests and the demo need. Sourced by
# scripts/test, scripts/demo and scripts/bench; skips what is already present.

# The Linux x86-64 build (clang against a Debian 11 userland that debootstrap makes) and its 64-bit
# Java VM: all that scripts/demo needs.
zentrobe_demo_packages=(build-essential cmake openjdk-17-jdk-headless clang lld debootstrap)
# Every package: the demo's, and what the other builds and the tests need.
zentrobe_packages=(
  "${zentrobe_demo_packages[@]}" junit5
  gcc-multilib g++-multilib qemu-user openjdk-17-jdk-headless:i386
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 wine64
  googletest libgtest-dev python3 valgrind
  clang lld llvm libclang-rt-14-dev wine wine32:i386
  mmdebstrap zip unzip
  xvfb xfonts-base libsdl2-2.0-0 x11-utils xdotool x11-apps netpbm
)

# zentrobe_install_packages [demo]: the demo's packages, or every package.
zentrobe_install_packages() {
  local wanted=("${zentrobe_packages[@]}")
  [ "${1:-}" != demo ] || wanted=("${zentrobe_demo_packages[@]}")
  local missing=() i386=no p
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" = 0 ] || { echo "missing packages: ${missing[*]} (run as root)" >&2; return 1; }
  for p in "${missing[@]}"; do [[ $p != *:i386 ]] || i386=yes; done
  if [ $i386 = yes ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
