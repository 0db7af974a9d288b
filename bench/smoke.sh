#!/bin/bash
# Runs the benchmark harness at its token size under -Xcheck:jni: it fails when
# the harness fails or when the VM reports anything about JNI use. It prints
# the table it made, but no figure of a token run means anything. With
# --no-table it runs a harness whose output is not the figures' table (the one
# bench/instructions.sh counts, the soak), which must then only succeed without
# a word from the VM about JNI.
# Usage: smoke.sh <log> [--no-table] <java command...>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../tests/jni-warnings.sh"
log=$1; shift
table=yes
if [ "${1:-}" = --no-table ]; then table=no; shift; fi
"$@" >"$log" 2>&1
status=$?
cat "$log"
fail_on_jni_warnings --listener-lookups "$log" smoke || exit 1
if [ $status -eq 0 ] && [ $table = yes ] && ! grep -q '^| Figure' "$log"; then
  echo "smoke: no table printed" >&2
  exit 1
fi
exit $status
