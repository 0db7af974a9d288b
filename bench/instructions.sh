#!/bin/bash
# Counts the instructions that each kind of nimbrel native runs per call, and
# the least that the same work must run (the harness's own natives), under
# valgrind's callgrind: inside the natives only, callees in the VM and the
# stand-in included, after a warm-up. Unlike a time, the count comes out the
# same on a busy machine. Prints a Markdown table.
# Usage: instructions.sh <build directory> <java> [count]
set -euo pipefail
build=$1
java=$2
count=${3:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

valgrind --tool=callgrind --callgrind-out-file="$work/counts" --smc-check=all-non-file \
  --toggle-collect='Java_net_quorlen_steam_*' --toggle-collect='Java_net_quorlen_bench_Floor_minimum*' \
  --zero-before=Java_net_quorlen_bench_Floor_empty \
  "$java" -XX:+UseSerialGC -Djava.library.path="$build/lib" \
  -cp "$build/java/bench.jar:$build/java/nimbrel.jar:$build/java/standin.jar" \
  net.quorlen.bench.Repeat "$count" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
callgrind_annotate --inclusive=yes --threshold=100 "$work/counts" >"$work/annotated"

python3 - "$work/annotated" "$count" <<'PY'
import re, sys
path, count = sys.argv[1], int(sys.argv[2])
# Every inclusive figure of a function; callgrind_annotate lists a function
# once per source file its inlined code came from, so keep the largest.
totals = {}
for line in open(path, encoding="utf-8", errors="replace"):
    found = re.match(r"\s*([\d,]+) \([^)]*\)\s+\S*:(Java_net_quorlen_\w+)", line)
    if found:
        name, value = found.group(2), int(found.group(1).replace(",", ""))
        totals[name] = max(totals.get(name, 0), value)
kinds = [
    ("`BLoggedOn` (no argument)", "Java_net_quorlen_steam_SteamUser_BLoggedOn", "minimumBLoggedOn"),
    ("`SetStat` (a string)", "Java_net_quorlen_steam_SteamUserStats_SetStat__Ljava_lang_String_2I", "minimumSetStat"),
    ("`GetStat` (a string and an out-array)", "Java_net_quorlen_steam_SteamUserStats_GetStat__Ljava_lang_String_2_3I",
     "minimumGetStat"),
    ("`GetPersonaName` (a string result)", "Java_net_quorlen_steam_SteamFriends_GetPersonaName",
     "minimumGetPersonaName"),
    ("`FindLeaderboard` (arming, adapter attached)", "Java_net_quorlen_steam_SteamUserStats_FindLeaderboard",
     "minimumFindLeaderboard"),
    ("`FileWrite` of 64 bytes (a string and a buffer)", "Java_net_quorlen_steam_SteamRemoteStorage_FileWrite",
     "minimumFileWrite"),
]
print("| Kind | nimbrel | Its minimum | Ratio |")
print("|---|---:|---:|---|")
for title, native, minimum in kinds:
    minimum = "Java_net_quorlen_bench_Floor_" + minimum
    if native not in totals or minimum not in totals:
        sys.exit("instructions: no count for " + (native if native not in totals else minimum))
    ours, least = totals[native] / count, totals[minimum] / count
    print(f"| {title} | {ours:,.0f} | {least:,.0f} | {ours / least:.2f}× |")
PY
