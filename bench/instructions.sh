#!/bin/bash
# Counts the instructions that each kind of nimbrel native runs per call, and
# each kind of event per delivery, beside the least that the same work must run
# (the harness's own natives and deliveries), under valgrind's callgrind: inside
# those functions only, callees in the VM and the stand-in included, after a
# warm-up. Unlike a time, the count comes out the same on a busy machine.
# Prints a Markdown table.
# Usage: instructions.sh <build directory> <java> [count]
set -euo pipefail
build=$1
java=$2
count=${3:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One row a line: title | nimbrel's function | the least's function. Callgrind
# counts inside exactly these (a pattern may end in * for a method's
# overloads); none of them runs inside another, as a toggle inside a toggle
# would stop the count.
cat >"$work/kinds" <<'KINDS'
`BLoggedOn` (no argument)|Java_net_quorlen_steam_SteamUser_BLoggedOn|Java_net_quorlen_bench_Floor_minimumBLoggedOn
`SetStat` (a string)|Java_net_quorlen_steam_SteamUserStats_SetStat__Ljava_lang_String_2I|Java_net_quorlen_bench_Floor_minimumSetStat
`GetStat` (a string and an out-array)|Java_net_quorlen_steam_SteamUserStats_GetStat__Ljava_lang_String_2_3I|Java_net_quorlen_bench_Floor_minimumGetStat
`GetPersonaName` (a string result)|Java_net_quorlen_steam_SteamFriends_GetPersonaName|Java_net_quorlen_bench_Floor_minimumGetPersonaName
`FindLeaderboard` (arming, adapter attached)|Java_net_quorlen_steam_SteamUserStats_FindLeaderboard|Java_net_quorlen_bench_Floor_minimumFindLeaderboard
`FileWrite` of 64 bytes (a string and a buffer)|Java_net_quorlen_steam_SteamRemoteStorage_FileWrite|Java_net_quorlen_bench_Floor_minimumFileWrite
event: callback with a string (`UserAchievementStored_t`)|nimbrel::CCallback<nimbrel::UserStatsCallbackHandler, UserAchievementStored_t>::Run*|(anonymous namespace)::MinimumStringCallback::Run*
event: call result (`LeaderboardFindResult_t`)|nimbrel::CCallResult<nimbrel::UserStatsCallbackHandler, LeaderboardFindResult_t>::Run*|(anonymous namespace)::MinimumCallResult::Run*
KINDS

toggles=()
while IFS='|' read -r _ ours least; do
  toggles+=(--toggle-collect="$ours" --toggle-collect="$least")
done <"$work/kinds"

valgrind --tool=callgrind --callgrind-out-file="$work/counts" --smc-check=all-non-file "${toggles[@]}" \
  --zero-before=Java_net_quorlen_bench_Floor_empty \
  "$java" -XX:+UseSerialGC -Djava.library.path="$build/lib" \
  -cp "$(<"$build/java/bench.classpath")" \
  net.quorlen.bench.Repeat "$count" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
callgrind_annotate --inclusive=yes --threshold=100 "$work/counts" >"$work/annotated"

python3 - "$work/annotated" "$work/kinds" "$count" <<'PY'
import fnmatch, re, sys
path, kinds_path, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
# Every inclusive figure of a function, summed over the functions a pattern
# matches (a method's overloads); callgrind_annotate lists a function once per
# source file its inlined code came from, so each function keeps its largest.
totals = {}
for line in open(path, encoding="utf-8", errors="replace"):
    found = re.match(r"\s*([\d,]+) \([^)]*\)\s+[^:\s]*:(.*?)(?: \[[^\]]*\])?\s*$", line)
    if found:
        name, value = found.group(2), int(found.group(1).replace(",", ""))
        totals[name] = max(totals.get(name, 0), value)

def total(pattern):
    matched = [value for name, value in totals.items() if fnmatch.fnmatchcase(name, pattern)]
    if not matched:
        sys.exit("instructions: no count for " + pattern)
    return sum(matched)

print("| Kind | nimbrel | Its minimum | Ratio |")
print("|---|---:|---:|---|")
for row in open(kinds_path, encoding="utf-8"):
    title, ours, least = row.rstrip("\n").split("|")
    ours, least = total(ours) / count, total(least) / count
    print(f"| {title} | {ours:,.0f} | {least:,.0f} | {ours / least:.2f}× |")
PY
