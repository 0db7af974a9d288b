# Sourced by scripts/test: makes 64-bit Arm (AArch64) programs run on this machine, as the
# linux-arm64 build's tests run them: under qemu-aarch64, which binfmt_misc hands every AArch64 ELF
# file to, so that a test can start the arm64 launcher as a player would. Each test names the
# userland the program's libraries come from (QEMU_LD_PREFIX, which qemu reads when it starts).

source "$(dirname "${BASH_SOURCE[0]}")/binfmt.sh"

# Prints one line saying how arm64 programs run here.
zentrobe_enable_arm64() {
  local binfmt=/proc/sys/fs/binfmt_misc
  if [ "$(uname -m)" = aarch64 ]; then
    echo "arm64 programs: run natively by this machine."
    return 0
  fi
  # ELF, 64-bit, little-endian, version 1, any OS ABI; an executable or a shared object (a
  # position-independent program); machine AArch64 (183).
  zentrobe_register_binfmt qemu-aarch64 \
    '\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00' \
    '\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  if [ -e $binfmt/qemu-aarch64 ] && head -n1 $binfmt/qemu-aarch64 | grep -qx enabled; then
    echo "arm64 programs: emulated by qemu-aarch64 through binfmt_misc, with the userland's libraries (QEMU_LD_PREFIX); the arm64 tests are slow."
  else
    echo "arm64 programs: cannot run here (qemu-aarch64 could not be registered with binfmt_misc; run scripts/test as root); the arm64 launcher tests fail."
  fi
}
