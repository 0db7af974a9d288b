#!/bin/bash
# Runs JUnit test classes in a JVM with -Xcheck:jni and fails when the tests
# fail or when the VM reports anything about JNI use.
# Usage: run-junit.sh <log> <junit console jar> <java command...> -- <junit console arguments...>
set -u
source "$(dirname "${BASH_SOURCE[0]}")/jni-warnings.sh"
log=$1 junit=$2; shift 2
java=()
while [ "$1" != "--" ]; do java+=("$1"); shift; done
shift
"${java[@]}" -Xcheck:jni -jar "$junit" \
  --disable-banner --details=tree --fail-if-no-tests "$@" >"$log" 2>&1
status=$?
cat "$log"
fail_on_jni_warnings "$log" run-junit || exit 1
exit $status
