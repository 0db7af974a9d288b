#!/usr/bin/env bash
# wine_run in the build's wine session, with a program of ours in wine's place that fails as wine
# does in its own start (or in its own way, before or after its first line) a given number of
# times before it runs: what is run again, how often, what is said, and what reaches the caller.
#
# Usage: wine_run_test.sh WINE PREFIX WORK_DIRECTORY
set -u
wine=$1 prefix=$2 work=$3
session=$(dirname "$(realpath "$0")")/session.sh
bash "$session" usable "$wine" "$prefix" || exit 77
rm -rf "$work"
mkdir -p "$work"

# fake PROGRAM FAILURES HOW: fails HOW on each of its first FAILURES runs, counted in $work/runs;
# then writes its first line, which wine_run is told of, to both outputs and exits 3. The ways
# named started-... write the first line before they fail.
fake=$work/fake
cat >"$fake" <<'EOF'
#!/usr/bin/env bash
runs=$(( $(cat "$RUNS" 2>/dev/null || echo 0) + 1 ))
echo $runs >"$RUNS"
if [ "$runs" -le "$2" ]; then
  case $3 in
    kernel32) echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 53 ;;
    qemu) echo "qemu: uncaught target signal 11 (Segmentation fault) - core dumped" >&2; exit 139 ;;
    hang) exec sleep 60 ;;
    own) echo "the program's own failure" >&2; exit 53 ;;
    beside) echo "qemu: uncaught target signal 11 (Segmentation fault) - core dumped" >&2; exit 2 ;;
    started-hang) echo "fake: started"; exec sleep 60 ;;
    started-qemu) echo "fake: started"
      echo "qemu: uncaught target signal 11 (Segmentation fault) - core dumped" >&2; exit 139 ;;
  esac
fi
echo "fake: started"
echo "out of run $runs"
echo "error of run $runs" >&2
exit 3
EOF
chmod +x "$fake"

failed=0
# HOW FAILURES | runs, exit status, standard output, standard error, lines said
while IFS='|' read -r how failures runs status out err said; do
  [ -z "$how" ] && continue
  rm -f "$work/runs"
  (
    source "$session" env "$wine" "$prefix"
    wine_started='^fake: started$'
    RUNS=$work/runs wine_run 2 "$fake" program.exe "$failures" "$how" >"$work/out" 2>"$work/err"
    echo $? >"$work/status"
  ) 2>"$work/said"
  actual="$(cat "$work/runs")|$(cat "$work/status")|$(tr '\n' ';' <"$work/out" | sed 's/;$//')|$(tr '\n' ';' <"$work/err")|$(grep -c '^wine_run: ' "$work/said")"
  expected="$runs|$status|$out|$err|$said"
  if [ "$actual" != "$expected" ]; then
    echo "FAILED: $how x$failures: expected $expected, got $actual; said: $(tr '\n' ';' <"$work/said")"
    failed=1
  fi
  if [ "$said" -gt 0 ] && ! grep -q "running program.exe again" "$work/said"; then
    echo "FAILED: $how x$failures: said $(cat "$work/said")"
    failed=1
  fi
done <<'EOF'
none|0|1|3|fake: started;out of run 1|error of run 1;|0
kernel32|1|2|3|fake: started;out of run 2|error of run 2;|1
qemu|2|3|3|fake: started;out of run 3|error of run 3;|2
hang|1|2|3|fake: started;out of run 2|error of run 2;|1
kernel32|3|3|53||wine: could not load kernel32.dll, status c0000135;|2
own|1|1|53||the program's own failure;|0
beside|1|1|2||qemu: uncaught target signal 11 (Segmentation fault) - core dumped;|0
started-hang|1|1|124|fake: started||0
started-qemu|1|1|139|fake: started|qemu: uncaught target signal 11 (Segmentation fault) - core dumped;|0
EOF

# Every run's limit is cut to what is left of the test's budget, so runs again never take a test
# past it: with 5 s left, a run allowed 100 s that hangs (before its first line, so wine's) ends
# with the budget and is not run again; with nothing left, nothing runs.
while IFS='|' read -r budget runs status said; do
  rm -f "$work/runs"
  (
    ZENTROBE_WINE_BUDGET=$budget
    source "$session" env "$wine" "$prefix"
    wine_started='^fake: started$'
    RUNS=$work/runs wine_run 100 "$fake" program.exe 3 hang >/dev/null 2>&1
    echo $? >"$work/status"
  ) 2>"$work/said"
  actual="$(cat "$work/runs" 2>/dev/null || echo 0)|$(cat "$work/status")|$(grep -c 'no time left in the test.s budget for program.exe' "$work/said")"
  if [ "$actual" != "$runs|$status|$said" ]; then
    echo "FAILED: a budget of $budget s: expected $runs|$status|$said (runs, status, said), got $actual"
    failed=1
  fi
done <<'EOF'
5|1|124|1
0|0|124|1
EOF
[ $failed -eq 0 ] && echo "wine_run: every case as expected"
exit $failed
