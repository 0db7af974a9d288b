#!/usr/bin/env python3
"""Resolves frames as a studio would and says whether each came out right.

Usage: resolve_frames.py SOURCE FOLDER SYMBOLIZER ARG...
  Reads lines "ADDRESS FUNCTION" on standard input: an address in a shipped file, and the function
  of ours it lies in, or "?" for any function of ours. Runs SYMBOLIZER ARG... ADDRESS... in FOLDER (llvm-symbolizer finds a PDB named
  by its bare name there). A frame is right when its outermost function (the one not inlined) is
  FUNCTION and its place is FUNCTION's definition in SOURCE, named as the builds name the source
  folder (/zentrobe/source): the file, and a line of its body. Prints a line per frame, and exits 1
  when any is wrong.
"""
import json
import os
import re
import subprocess
import sys

SOURCE_NAME = "/zentrobe/source/"
SEARCHED = ("bridge", "launcher")
ROW = re.compile(r"^NIMBREL_ADAPTER_NATIVES\((\w+),")
ROW_NATIVES = ("Java_net_quorlen_steam_%s_createNativeCallbackAdapter", "Java_net_quorlen_steam_%s_removeNativeCallbackAdapter")


def bare(name):
    """A function's name without x86 stdcall decoration (_name@bytes), as exports and PDBs may give it."""
    match = re.fullmatch(r"_?(.*?)@\d+", name)
    return match.group(1) if match else name


def definitions(source, names):
    """FUNCTION -> [(file relative to SOURCE, first line, last line)], its definitions at the top level
    (a name such as main may have one in each program)."""
    found = {}
    wanted = {re.escape(name): name for name in names}
    if not wanted:
        return found
    pattern = re.compile(r"^(?:\S.*\b)?(%s)\(" % "|".join(wanted))
    for top in SEARCHED:
        for folder, _, files in os.walk(os.path.join(source, top)):
            for file_name in sorted(files):
                if not file_name.endswith(".cpp"):
                    continue
                path = os.path.join(folder, file_name)
                with open(path, encoding="utf-8") as text:
                    lines = text.read().split("\n")
                for number, line in enumerate(lines, 1):
                    # A row of the table of adapter natives defines its class's two natives on its
                    # own line, by the macro's pasted names.
                    row = ROW.match(line)
                    if row:
                        for name in ROW_NATIVES:
                            name = name % row.group(1)
                            if name in wanted.values():
                                found.setdefault(name, []).append((os.path.relpath(path, source), number, number))
                        continue
                    match = pattern.match(line)
                    if not match or line.rstrip().endswith(";"):
                        continue
                    end = next((n for n in range(number, len(lines) + 1) if lines[n - 1] == "}"), number)
                    found.setdefault(match.group(1), []).append((os.path.relpath(path, source), number, end))
    return found


def main():
    source, folder, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    frames = [line.split() for line in sys.stdin.read().splitlines() if line.strip()]
    if not frames:
        print("no frames to resolve")
        return 1
    places = definitions(source, {bare(name) for _, name in frames if name != "?"})
    result = subprocess.run(command + ["--output-style=JSON"] + [address for address, _ in frames],
                            cwd=folder, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        print("the symbolizer failed: " + result.stderr.strip())
        return 1
    answers = json.loads(result.stdout)
    wrong = 0
    for (address, name), answer in zip(frames, answers):
        symbol = (answer.get("Symbol") or [{}])[-1]
        function = bare(symbol.get("FunctionName", ""))
        file_name = symbol.get("FileName", "")
        line = symbol.get("Line", 0)
        candidates = places.get(bare(name), [])
        got = "%s at %s:%d" % (function or "??", file_name or "??", line)
        if name == "?":
            ours = function not in ("", "??") and file_name.startswith(SOURCE_NAME) and line > 0
            verdict = "" if ours else "not a function and line of ours"
        elif not candidates:
            verdict = "no definition of %s under %s" % (bare(name), source)
        elif function != bare(name):
            verdict = "wrong function"
        elif not any(file_name == SOURCE_NAME + path and first <= line <= last for path, first, last in candidates):
            verdict = "not in " + ", ".join("%s%s:%d-%d" % (SOURCE_NAME, *place) for place in candidates)
        else:
            verdict = ""
        print("%s %s: %s%s" % (address, bare(name), got, " -- " + verdict if verdict else ""))
        wrong += bool(verdict)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
