# Sourced by scripts/test: makes 32-bit x86 programs run on this machine, registering qemu-i386
# where the kernel cannot run them. scripts/i386-mode says how they run (native, emulated, none).

source "$(dirname "${BASH_SOURCE[0]}")/binfmt.sh"

# Where the kernel cannot run 32-bit programs itself ("Exec format error"),
# registers qemu-i386 for 32-bit x86 ELF files with binfmt_misc (as root), so
# the 32-bit Java VM and 32-bit wine run emulated.
# Prints one line saying how 32-bit programs run.
zentrobe_enable_i386() {
  local mode
  mode=$(scripts/i386-mode) || true
  if [ "$mode" = none ]; then
    # ELF, 32-bit, little-endian, version 1, any OS ABI; an executable or a shared object (the
    # VM's launcher is position-independent); machine i386.
    zentrobe_register_binfmt qemu-i386 \
      '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00' \
      '\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    mode=$(scripts/i386-mode) || true
  fi
  case $mode in
    native) echo "32-bit programs: run natively by this kernel." ;;
    emulated) echo "32-bit programs: emulated by qemu-i386 through binfmt_misc (this kernel cannot run them itself); the 32-bit tests are slow." ;;
    *) echo "32-bit programs: cannot run here (the kernel refuses them and qemu-i386 could not be registered); the 32-bit wine tests are skipped and the i386 Java suite runs under qemu-i386 directly." ;;
  esac
}
