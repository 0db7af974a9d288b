#!/usr/bin/env python3
"""Checks that the shipped nimbrel.dll speaks the client library's binary
interface, Microsoft's x86 C++ ABI, without trusting how the DLL was built.

Microsoft's layout of every interface comes from clang in its Microsoft mode,
compiling our interface declarations on their own (probe.cpp) and dumping the
virtual tables. What the DLL does comes from its disassembly:

- every native of a bound class makes exactly one interface call (an indirect
  call through a table loaded from the object in ECX, the `this` of a member
  call; JNI calls push their env instead), at the table offset of the method of
  the native's name in Microsoft's layout (overloads told apart by the Java
  argument types in the long export name); the natives of SteamAPI and the
  adapter natives make none;
- a method that returns a class (CSteamID) is called with a hidden result
  pointer: the last argument pushed is an address in the caller's frame;
- every slot table the DLL stores into a slot holds Run(param, ioFailure,
  call), Run(param) and GetCallbackSizeBytes in that order, told apart by the
  bytes each pops on return (16, 4 and 0).

The slot base as the probe lays it out is checked too: its table in that
order, its flags and callback number at bytes 4 and 8, where the library reads
them.

Usage: check-abi.py --dll nimbrel.dll --objdump llvm-objdump --probe probe.cpp
                    --compiler clang++ [--flag=F ...]
"""
import argparse
import collections
import re
import struct
import subprocess
import sys

# Java argument types in a long export name, as the C++ parameter types that
# tell an overload of the interface from the others.
OVERLOAD_TYPES = {
    "I": "int32", "F": "float",
    "_3I": "int32 *", "_3F": "float *", "_3J": "int64 *", "_3D": "double *",
    "Ljava_nio_LongBuffer_2": "int64 *", "Ljava_nio_DoubleBuffer_2": "double *",
}
# Natives that reach no interface: the adapters' own.
NO_INTERFACE_CALL = {"createNativeCallbackAdapter", "removeNativeCallbackAdapter"}
# Bytes that each slot entry pops on return, in table order.
SLOT_ORDER = [("Run(param, ioFailure, call)", 16), ("Run(param)", 4), ("GetCallbackSizeBytes", 0)]

REGS = ("eax", "ebx", "ecx", "edx", "esi", "edi", "ebp", "esp")


def microsoft_layout(args):
    """Interface name -> list of (table offset, return type, method, parameters),
    and the byte offsets of the slot base's fields."""
    command = [args.compiler] + args.flag + ["-S", "-o", "/dev/null", "-Xclang", "-fdump-vtable-layouts",
                                             "-Xclang", "-fdump-record-layouts", args.probe]
    dump = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    block = re.search(r"\n\s*0 \| class CCallbackBase\n((?:\s+\d+ \|.*\n)+)", dump)
    slot_fields = dict((m.group(2), int(m.group(1))) for m in
                       re.finditer(r"\s+(\d+) \|\s+\S+ (\w+)$", block.group(1), re.M)) if block else {}
    layouts = {}
    current = None
    for line in dump.splitlines():
        header = re.match(r"VFTable indices for '(\w+)'", line)
        if header:
            current = layouts.setdefault(header.group(1), [])
            continue
        entry = re.match(r"\s+(\d+) \| (.*?)\s*(\w+)::(\w+)\((.*)\)", line)
        if current is not None and entry:
            index, returns, _, method, params = entry.groups()
            current.append((int(index) * 4, returns.strip(), method, [p.strip() for p in params.split(",") if p.strip()]))
        elif not line.strip():
            current = None
    return layouts, slot_fields


class Image:
    """The DLL's sections, to read its tables by virtual address."""

    def __init__(self, path):
        data = open(path, "rb").read()
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        sections, optional = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
        self.base = struct.unpack_from("<I", data, pe + 24 + 28)[0]
        self.sections = {}
        at = pe + 24 + optional
        for i in range(sections):
            name = data[at:at + 8].rstrip(b"\0").decode()
            vsize, vaddr, rsize, raw = struct.unpack_from("<IIII", data, at + 8)
            self.sections[name] = (self.base + vaddr, self.base + vaddr + max(vsize, rsize), data[raw:raw + rsize])
            at += 40

    def inside(self, name, address):
        start, end, _ = self.sections.get(name, (0, 0, b""))
        return start <= address < end

    def dword(self, address):
        for start, end, raw in self.sections.values():
            if start <= address and address + 4 <= start + len(raw):
                return struct.unpack_from("<I", raw, address - start)[0]
        return None


Instruction = collections.namedtuple("Instruction", "address mnemonic operands")


def disassemble(args):
    text = subprocess.run([args.objdump, "-d", "--no-show-raw-insn", args.dll], check=True,
                          capture_output=True, text=True).stdout
    instructions, symbols = [], {}
    for line in text.splitlines():
        label = re.match(r"([0-9a-f]+) <(.+)>:$", line)
        if label:
            symbols[label.group(2)] = int(label.group(1), 16)
            continue
        insn = re.match(r"\s*([0-9a-f]+):\s+(\S+)\s*([^#]*)", line)
        if insn:
            instructions.append(Instruction(int(insn.group(1), 16), insn.group(2), insn.group(3).strip()))
    return instructions, symbols


def direct_target(insn):
    if insn.mnemonic in ("calll", "jmp") and re.match(r"0x[0-9a-f]+", insn.operands):
        return int(insn.operands.split()[0], 16)
    return None


def destination(insn):
    if insn.mnemonic.startswith(("cmp", "test")):
        return None  # they write only the flags
    reg = re.search(r"%(\w+)$", insn.operands)
    return reg.group(1) if reg and "," in insn.operands else None


class Code:
    def __init__(self, instructions, symbols):
        self.instructions = instructions
        self.at = {insn.address: i for i, insn in enumerate(instructions)}
        starts = set(symbols.values())
        for insn in instructions:
            target = direct_target(insn)
            if target is not None and insn.mnemonic == "calll":
                starts.add(target)
        self.starts = sorted(starts)

    def body(self, start):
        """Instructions from a function's start up to the next known start."""
        i = self.at.get(start)
        if i is None:
            return []
        later = [s for s in self.starts if s > start]
        end = later[0] if later else float("inf")
        out = []
        while i < len(self.instructions) and self.instructions[i].address < end:
            insn = self.instructions[i]
            if insn.mnemonic in ("int3", "nop") and out and out[-1].mnemonic == "retl":
                break  # the padding after a function's last return
            out.append(insn)
            i += 1
        return out

    def reachable(self, start, depth=4):
        """The native and what it calls directly (or jumps to outside itself)."""
        seen, frontier = [start], [start]
        for _ in range(depth):
            found = []
            for function in frontier:
                body = self.body(function)
                for insn in body:
                    target = direct_target(insn)
                    if target is None or target not in self.at or target in seen:
                        continue
                    if insn.mnemonic == "jmp" and function <= target <= body[-1].address:
                        continue
                    seen.append(target)
                    found.append(target)
            frontier = found
        return seen

    def interface_calls(self, function):
        """(offset, hidden result pointer?) of each member call through a table:
        the table was loaded from the object that ECX holds (directly, or
        spilled to the stack and loaded back), and that object is not pushed
        as an argument. A JNI call loads its table from the env it pushes."""
        calls = []
        loaded_from, stack_address, table_of, entry_of = set(), set(), {}, {}
        ecx_is, ecx_table_loaded, first_arg = None, False, None
        for insn in self.body(function):
            ops = insn.operands
            if insn.mnemonic == "calll" and ops.startswith("*"):
                # call *N(%table), or call *%entry after loading N(%table)
                call = re.match(r"\*(-?\d*)\(%(\w+)\)$", ops)
                entry = entry_of.get(ops.lstrip("*%")) if re.match(r"\*%\w+$", ops) else None
                if call:
                    entry = (int(call.group(1) or 0), table_of.get(call.group(2)))
                this_pushed = first_arg in ("%ecx", "%" + str(ecx_is))
                if entry and ecx_table_loaded and not this_pushed and (
                        entry[1] in ("ecx", ecx_is) or entry[1] == "stack"):
                    hidden = first_arg == "%esp" or (first_arg or "").lstrip("%") in stack_address
                    calls.append((entry[0], hidden))
            if insn.mnemonic.startswith("call"):
                loaded_from, stack_address, table_of, entry_of = set(), set(), {}, {}
                ecx_is, ecx_table_loaded, first_arg = None, False, None
                continue
            # The first stack argument: pushed last, or stored at the stack's top.
            if insn.mnemonic == "pushl":
                first_arg = ops
                continue
            top = re.match(r"(\S+), \(%esp\)$", ops) if insn.mnemonic == "movl" else None
            if top:
                first_arg = top.group(1)
                continue
            dest = destination(insn)
            if dest is None:
                continue
            load = re.match(r"\(%(\w+)\), %(\w+)$", ops) if insn.mnemonic == "movl" else None
            reload = insn.mnemonic == "movl" and re.match(r"-?\d*\(%e[sb]p\), %\w+$", ops)
            copy = re.match(r"%(\w+), %(\w+)$", ops) if insn.mnemonic == "movl" else None
            source = copy.group(1) if copy else None
            if load and load.group(1) in ("ecx", ecx_is):
                ecx_table_loaded = True
            if dest == "ecx":
                ecx_is = source
                ecx_table_loaded = source in loaded_from
            elif ecx_is == dest:
                ecx_is = None
            loaded_from.discard(dest)
            for reg in [r for r, src in table_of.items() if src == dest]:
                table_of[reg] = "gone"
            at_offset = re.match(r"(-?\d*)\(%(\w+)\), %\w+$", ops) if insn.mnemonic == "movl" else None
            entry_of.pop(dest, None)
            if at_offset and at_offset.group(2) in table_of and at_offset.group(2) not in ("esp", "ebp"):
                entry_of[dest] = (int(at_offset.group(1) or 0), table_of[at_offset.group(2)])
            table_of[dest] = load.group(1) if load else ("stack" if reload else None)
            if load:
                loaded_from.add(load.group(1))
            stack_address.discard(dest)
            if source in ("esp", "ebp") or (insn.mnemonic == "leal" and re.match(r"-?\d*\(%e[sb]p\)", ops)):
                stack_address.add(dest)
        return calls

    def popped_on_return(self, entry, hops=4):
        """Bytes a function pops on return (following jumps out of it)."""
        i = self.at.get(entry)
        while i is not None and i < len(self.instructions):
            insn = self.instructions[i]
            if insn.mnemonic == "retl":
                return int(insn.operands.lstrip("$"), 0) if insn.operands else 0
            target = direct_target(insn)
            if insn.mnemonic == "jmp" and target is not None and (target < entry or target > insn.address):
                if hops == 0:
                    return None
                return self.popped_on_return(target, hops - 1)
            i += 1
        return None


def parse_native(name):
    m = re.match(r"_Java_net_quorlen_steam_(Steam[A-Za-z]+|SteamAPI)_(.+)@\d+$", name)
    if not m:
        return None
    cls, rest = m.groups()
    method, _, signature = rest.partition("__")
    method = method.replace("_1", "_")
    tokens = re.findall(r"_3L.*?_2|L.*?_2|_3[A-Z]|[A-Z]", signature)
    return cls, method, tokens


def expected_entry(layouts, cls, method, tokens):
    entries = [e for e in layouts.get("I" + cls, []) if e[2] == method]
    if len(entries) <= 1:
        return entries[0] if entries else None
    wanted = [OVERLOAD_TYPES[t] for t in tokens if t in OVERLOAD_TYPES]
    score = {id(e): sum(w in e[3] for w in wanted) for e in entries}
    best = max(score.values())
    matching = [e for e in entries if score[id(e)] == best]
    return matching[0] if len(matching) == 1 else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dll", required=True)
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--flag", action="append", default=[])
    args = parser.parse_args()

    layouts, slot_fields = microsoft_layout(args)
    slots = layouts.get("CCallbackBase")
    failures = []
    # The library reads the flags and the callback number after the table pointer.
    if slot_fields != {"m_nCallbackFlags": 4, "m_iCallback": 8}:
        failures.append("CCallbackBase's m_nCallbackFlags and m_iCallback at %s, not at bytes 4 and 8" % slot_fields)
    if not slots:
        failures.append("no layout of CCallbackBase in the dump")
    else:
        declared = [(e[2], len(e[3])) for e in slots]
        if declared != [("Run", 3), ("Run", 1), ("GetCallbackSizeBytes", 0)]:
            failures.append("CCallbackBase under Microsoft's layout is %s" % declared)

    instructions, symbols = disassemble(args)
    code = Code(instructions, symbols)
    image = Image(args.dll)

    checked = class_results = 0
    for name, start in sorted(symbols.items()):
        native = parse_native(name)
        if native is None:
            continue
        cls, method, tokens = native
        calls = [c for f in code.reachable(start) for c in code.interface_calls(f)]
        if cls == "SteamAPI" or method in NO_INTERFACE_CALL:
            if calls:
                failures.append("%s: makes interface calls %s, expected none" % (name, calls))
            continue
        entry = expected_entry(layouts, cls, method, tokens)
        if entry is None:
            failures.append("%s: no single I%s::%s in Microsoft's layout" % (name, cls, method))
            continue
        offset, returns, _, params = entry
        signature = "I%s::%s(%s) at %d" % (cls, method, ", ".join(params), offset)
        if [c[0] for c in calls] != [offset]:
            failures.append("%s: calls table offsets %s, Microsoft's %s" % (name, [c[0] for c in calls], signature))
            continue
        if returns == "CSteamID":
            class_results += 1
            if not calls[0][1]:
                failures.append("%s: %s returns a class but is called without a hidden result pointer"
                                % (name, signature))
        checked += 1

    # Slot tables: what the adapters' construction stores into an object as
    # its table pointer.
    tables = set()
    creators = [start for name, start in symbols.items() if "_createNativeCallbackAdapter@" in name]
    construction = [code.body(f) for c in creators for f in code.reachable(c)]
    for insn in [i for body in construction for i in body]:
        store = re.match(r"\$(\d+), -?\d*\(%\w+\)$", insn.operands)
        if insn.mnemonic == "movl" and store and image.inside(".rdata", int(store.group(1))):
            table = int(store.group(1))
            entries = [image.dword(table + 4 * k) for k in range(3)]
            if all(e is not None and image.inside(".text", e) for e in entries) and len(set(entries)) == 3:
                tables.add(table)
    if not tables:
        failures.append("no slot table found in the DLL")
    for table in sorted(tables):
        popped = [code.popped_on_return(image.dword(table + 4 * k)) for k in range(3)]
        if popped != [p for _, p in SLOT_ORDER]:
            failures.append("slot table at 0x%x: entries pop %s bytes, expected %s (%s)"
                            % (table, popped, [p for _, p in SLOT_ORDER], ", ".join(n for n, _ in SLOT_ORDER)))

    print("%d natives' interface calls checked (%d returning a class), %d slot tables" % (checked, class_results,
                                                                                        len(tables)))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures or checked == 0 or class_results == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
