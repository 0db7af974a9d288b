# Sourced by scripts/i386-enable.sh and scripts/arm64-enable.sh: hands another machine's programs
# to qemu through binfmt_misc.

# zentrobe_register_binfmt NAME MAGIC MASK: as root, registers /usr/bin/NAME for the ELF files
# whose header matches MAGIC under MASK (binfmt_misc's escaped bytes), or enables it where it is
# registered but off, mounting binfmt_misc first if need be. The F flag has the kernel open the
# interpreter now, so it is found in any mount namespace later. Does nothing where it cannot.
zentrobe_register_binfmt() {
  local name=$1 magic=$2 mask=$3 binfmt=/proc/sys/fs/binfmt_misc
  [ "$(id -u)" = 0 ] && [ -x "/usr/bin/$name" ] || return 0
  [ -e $binfmt/register ] || mount -t binfmt_misc binfmt_misc $binfmt 2>/dev/null || true
  if [ -e $binfmt/register ] && [ ! -e "$binfmt/$name" ]; then
    printf '%s' ":$name:M::$magic:$mask:/usr/bin/$name:F" >$binfmt/register 2>/dev/null || true
  elif [ -e "$binfmt/$name" ]; then
    echo 1 >"$binfmt/$name" 2>/dev/null || true
  fi
}
