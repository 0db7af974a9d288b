# Sourced by every script that runs a VM with -Xcheck:jni (the JUnit runs, the benchmark smoke
# runs, the game end to end, the launcher with the real VM, the archive in Debian 11), so that all
# of them refuse the same output: a JNI mistake the VM only warns about is still a mistake.

# What marks a JNI problem in a VM's output:
jni_warning_patterns=(
  # The VM's own warnings: "WARNING in native method: ...", "WARNING: JNI local refs: N, exceeds
  # capacity: M", and any other warning it prints on its output.
  'WARNING'
  # "FATAL ERROR in native method: ..." and any other fatal report.
  'FATAL'
  # The local-reference overflow, should a VM word it without "WARNING".
  'JNI local refs'
)
# nimbrel's own report of a listener whose class or method it cannot look up ("Can't find the
# method ... of object ...!"): the VM goes on, the event is lost. The Java suite provokes it on
# purpose and asserts what it says, so only the runs of the game itself refuse it.
jni_listener_lookup_pattern='Can.t find'

# Prints the lines of LOG that report a JNI problem, with their line numbers, and fails if there is
# one; with --listener-lookups, a listener that nimbrel could not look up counts as one too. A LOG
# that cannot be read fails as well: no output is no proof of clean output. Whenever it fails it
# says why on the error output, naming WHO.
fail_on_jni_warnings() {  # [--listener-lookups] LOG [WHO]
  local patterns=("${jni_warning_patterns[@]}")
  if [ "${1:-}" = --listener-lookups ]; then
    patterns+=("$jni_listener_lookup_pattern")
    shift
  fi
  local log=$1 who=${2:-jni-warnings} IFS='|'
  grep -E -n -e "${patterns[*]}" -- "$log"
  case $? in
    0)
      echo "$who: the VM reported a JNI problem (lines above)" >&2
      return 1
      ;;
    1) return 0 ;;
    *)
      echo "$who: could not read the VM's output in $log" >&2
      return 1
      ;;
  esac
}
