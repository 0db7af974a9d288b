#!/usr/bin/env python3
"""Checks that the shipped nimbrel.dll speaks the client library's binary
interface, Microsoft's C++ ABI for x86 or for x86-64, without trusting how the
DLL was built.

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

On x86-64 (--arch x86-64) there is one calling convention, so the same
three questions are asked of other evidence:

- an interface call is an indirect call through a table loaded from the
  object that RCX holds at the call, where that object is not the JNIEnv (the
  native's first argument, followed through copies, spills and the calls it is
  handed to); table entries are 8 bytes;
- a class result comes through a hidden pointer in RDX, after `this`: RDX
  holds an address in the caller's frame at the call;
- a slot table's entries are told apart by the arguments each reads: Run(param,
  ioFailure, call) reads R8 or R9, Run(param) reads RDX and neither of those,
  GetCallbackSizeBytes none of the three.

The slot base as the probe lays it out is checked too: its table in that
order, its flags and callback number where the library reads them (bytes 4
and 8 on x86, 8 and 12 on x86-64, after an 8-byte table pointer).

Usage: check-abi.py --dll nimbrel.dll --objdump llvm-objdump --probe probe.cpp
                    --compiler clang++ [--arch x86|x86-64] [--flag=F ...]
"""
import argparse
import collections
import copy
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
            current.append((int(index) * args.slot_bytes, returns.strip(), method,
                            [p.strip() for p in params.split(",") if p.strip()]))
        elif not line.strip():
            current = None
    return layouts, slot_fields


class Image:
    """The DLL's sections, to read its tables by virtual address."""

    def __init__(self, path):
        data = open(path, "rb").read()
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        sections, optional = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
        magic = struct.unpack_from("<H", data, pe + 24)[0]
        # PE32 keeps a 4-byte image base at 28, PE32+ an 8-byte one at 24.
        self.base = struct.unpack_from("<I", data, pe + 24 + 28)[0] if magic == 0x10B else \
            struct.unpack_from("<Q", data, pe + 24 + 24)[0]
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
        return self.word(address, 4)

    def word(self, address, size):
        for start, end, raw in self.sections.values():
            if start <= address and address + size <= start + len(raw):
                return struct.unpack_from("<I" if size == 4 else "<Q", raw, address - start)[0]
        return None


Instruction = collections.namedtuple("Instruction", "address mnemonic operands target")


def disassemble(args):
    text = subprocess.run([args.objdump, "-d", "--no-show-raw-insn", args.dll], check=True,
                          capture_output=True, text=True).stdout
    instructions, symbols = [], {}
    for line in text.splitlines():
        label = re.match(r"([0-9a-f]+) <(.+)>:$", line)
        if label:
            symbols[label.group(2)] = int(label.group(1), 16)
            continue
        insn = re.match(r"\s*([0-9a-f]+):\s+(\S+)\s*([^#]*)(?:#\s*0x([0-9a-f]+))?", line)
        if insn:
            # The comment names the address that a RIP-relative operand reaches.
            target = int(insn.group(4), 16) if insn.group(4) else None
            instructions.append(Instruction(int(insn.group(1), 16), insn.group(2), insn.group(3).strip(), target))
    return instructions, symbols


def direct_target(insn):
    if insn.mnemonic in ("calll", "callq", "jmp") and re.match(r"0x[0-9a-f]+", insn.operands):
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
            if target is not None and insn.mnemonic in ("calll", "callq"):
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
            if insn.mnemonic in ("int3", "nop", "nopw", "nopl") and out and \
                    (out[-1].mnemonic in ("retl", "retq") or out[-1].mnemonic == "jmpq"):
                break  # the padding after a function's last return (x86-64: or its tail call)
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
        ecx_reloaded = False
        for insn in self.body(function):
            ops = insn.operands
            if insn.mnemonic == "calll" and ops.startswith("*"):
                # call *N(%table), or call *%entry after loading N(%table)
                call = re.match(r"\*(-?\d*)\(%(\w+)\)$", ops)
                entry = entry_of.get(ops.lstrip("*%")) if re.match(r"\*%\w+$", ops) else None
                if call:
                    entry = (int(call.group(1) or 0), table_of.get(call.group(2)))
                this_pushed = first_arg in ("%ecx", "%" + str(ecx_is))
                # The object loaded back into ECX from the stack, its table through the register it
                # was spilled from: a member call, unless that register is pushed as the first
                # argument, as a JNI call pushes the env whose table it calls through.
                spilled_this = (entry is not None and ecx_reloaded and entry[1] in REGS
                                and first_arg != "%" + entry[1])
                if entry and (spilled_this or ecx_table_loaded and not this_pushed and (
                        entry[1] in ("ecx", ecx_is) or entry[1] == "stack")):
                    hidden = first_arg == "%esp" or (first_arg or "").lstrip("%") in stack_address
                    calls.append((entry[0], hidden))
            if insn.mnemonic.startswith("call"):
                loaded_from, stack_address, table_of, entry_of = set(), set(), {}, {}
                ecx_is, ecx_table_loaded, first_arg = None, False, None
                ecx_reloaded = False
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
            # The table of the object in ECX, loaded through ECX or a copy of it (which the load
            # may overwrite: movl %esi, %ecx; movl (%esi), %esi; calll *N(%esi)).
            from_this = bool(load) and load.group(1) in ("ecx", ecx_is)
            if from_this:
                ecx_table_loaded = True
            if dest == "ecx":
                ecx_is = source
                ecx_table_loaded = source in loaded_from
                ecx_reloaded = bool(reload)
            elif ecx_is == dest:
                ecx_is = None
            loaded_from.discard(dest)
            for reg in [r for r, src in table_of.items() if src == dest]:
                table_of[reg] = "gone"
            # A table loaded before its object moved into ECX is the table of the object in ECX,
            # whatever later overwrites the register it came through (movl (%edi), %ebx;
            # movl %edi, %ecx; movl 20(%esp), %edi; calll *N(%ebx)).
            if dest == "ecx" and source:
                for reg in [r for r, src in table_of.items() if src == source]:
                    table_of[reg] = "ecx"
            at_offset = re.match(r"(-?\d*)\(%(\w+)\), %\w+$", ops) if insn.mnemonic == "movl" else None
            entry_of.pop(dest, None)
            if at_offset and at_offset.group(2) in table_of and at_offset.group(2) not in ("esp", "ebp"):
                entry_of[dest] = (int(at_offset.group(1) or 0), table_of[at_offset.group(2)])
            table_of[dest] = "ecx" if from_this else load.group(1) if load else ("stack" if reload else None)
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


# x86-64: every name of a general register, as its 64-bit name.
REG64 = {}
for _name in ("ax", "bx", "cx", "dx"):
    for _alias in ("r" + _name, "e" + _name, _name, _name[0] + "l", _name[0] + "h"):
        REG64[_alias] = "r" + _name
for _name in ("si", "di", "bp", "sp"):
    for _alias in ("r" + _name, "e" + _name, _name, _name + "l"):
        REG64[_alias] = "r" + _name
for _number in range(8, 16):
    for _suffix in ("", "d", "w", "b"):
        REG64["r%d%s" % (_number, _suffix)] = "r%d" % _number
ARGUMENT_REGS = ("rcx", "rdx", "r8", "r9")
VOLATILE_REGS = ("rax", "rcx", "rdx", "r8", "r9", "r10", "r11")


def operands_of(text):
    """AT&T operands, split at the commas outside parentheses."""
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch == "," and depth == 0:
            parts.append(current.strip())
            current = ""
            continue
        depth += ch == "("
        depth -= ch == ")"
        current += ch
    if current.strip():
        parts.append(current.strip())
    return parts


def registers_in(operand):
    return [REG64[r] for r in re.findall(r"%(\w+)", operand) if r in REG64]


class Code64(Code):
    """The x86-64 DLL's code: values followed through registers and the frame.
    Functions start where the exception table (.pdata) says they do, so one
    that follows another without padding is not read as its tail."""

    def __init__(self, instructions, symbols, image):
        super().__init__(instructions, symbols)
        start, end, raw = image.sections.get(".pdata", (0, 0, b""))
        begins = {image.base + struct.unpack_from("<I", raw, at)[0] for at in range(0, len(raw) - 11, 12)}
        self.starts = sorted(set(self.starts) | {b for b in begins if b in self.at})

    def analyse(self, function, seeds, depth=4, memo=None):
        """Follows the JNIEnv through a function: `seeds` are where it sits at
        the entry, an argument register ("rcx") or a field of the object an
        argument register points to (("rcx", 8)). Returns the interface calls
        of the function and of those it calls with the env, as (offset, hidden
        result pointer?), and where the function stores the env into objects
        its arguments point to."""
        memo = {} if memo is None else memo
        key = (function, frozenset(seeds))
        if key in memo:
            return memo[key]
        memo[key] = ([], set())  # a call back into itself adds nothing
        counter = [0]

        def fresh():
            counter[0] += 1
            return counter[0]

        ids = {reg: fresh() for reg in ARGUMENT_REGS}
        entry_ids = dict((ids[reg], reg) for reg in ARGUMENT_REGS)
        env, env_fields = set(), set()
        for seed in seeds:
            if isinstance(seed, tuple):
                env_fields.add((ids[seed[0]], seed[1]))
            else:
                env.add(ids[seed])
        stack_ids, stack, table_of, entry_of = {}, set(), {}, {}
        calls, stores = [], set()
        # Addresses inside an object (leaq N(%reg)): the field at offset K of
        # such an address is the object's field at N + K.
        inside = {}

        def field_of(base, offset):
            while base in inside:
                base, offset = inside[base][0], inside[base][1] + offset
            return base, offset

        body = self.body(function)
        # The code is read in address order, paths one after another: where a
        # path ended (a return, a jump), the next one starts from what the
        # registers held at the branch that leads to it. Where a path runs on
        # into code that a branch also leads to, a register that this path
        # zeroed holds what it held on the branch: no member is called
        # through a null object, so a call after the join is the branch's.
        at_branch, ended, zeroed = {}, False, set()
        for insn in body:
            if insn.address in at_branch and ended:
                ids, env, env_fields, stack, table_of, entry_of = copy.deepcopy(at_branch[insn.address])
            elif insn.address in at_branch:
                branch_ids, _, _, _, branch_tables, branch_entries = at_branch[insn.address]
                for reg, value in branch_ids.items():
                    if ids.get(reg) in zeroed and value not in zeroed:
                        ids[reg] = value
                for value, table in branch_tables.items():
                    table_of.setdefault(value, table)
                for value, entry in branch_entries.items():
                    entry_of.setdefault(value, entry)
            ended = insn.mnemonic.startswith(("ret", "jmp"))
            if insn.mnemonic.startswith("j"):
                branch = direct_target(insn) if insn.mnemonic.startswith("jmp") else \
                    (int(insn.operands.split()[0], 16) if re.match(r"0x[0-9a-f]+", insn.operands) else None)
                if branch is not None and branch not in at_branch:
                    at_branch[branch] = copy.deepcopy((ids, env, env_fields, stack, table_of, entry_of))
            ops = operands_of(insn.operands)
            if insn.mnemonic in ("callq", "jmp", "jmpq"):
                target = direct_target(insn)
                if target is not None:
                    # A jump within the function is a branch; one out of it, a tail call.
                    passed = {reg for reg in ARGUMENT_REGS if ids.get(reg) in env}
                    passed |= {(reg, offset - field_of(ids.get(reg), 0)[1]) for reg in ARGUMENT_REGS
                               for (obj, offset) in env_fields if field_of(ids.get(reg), 0)[0] == obj}
                    # Only a call that is handed the env is followed: one that is not (an adapter's
                    # removal, finished by the arming that held it last) asks the VM for an env of
                    # its own, and its JavaVM and JNIEnv calls would read as interface calls.
                    if (insn.mnemonic == "callq" or not (function <= target <= body[-1].address)) \
                            and target in self.at and depth > 0 and passed:
                        inner, stored = self.analyse(target, passed, depth - 1, memo)
                        calls.extend(inner)
                        for reg, offset in stored:
                            env_fields.add((ids.get(reg), offset))
                elif ops and ops[0].startswith("*"):
                    through = re.match(r"\*(-?\d*)\(%(\w+)\)$", ops[0])
                    entry = None
                    if through and REG64.get(through.group(2)) != "rip":
                        table = ids.get(REG64.get(through.group(2)))
                        if table in table_of:
                            entry = (int(through.group(1) or 0), table_of[table])
                    elif re.match(r"\*%\w+$", ops[0]):
                        entry = entry_of.get(ids.get(REG64.get(ops[0][2:])))
                    if entry and entry[1] == ids.get("rcx") and entry[1] not in env:
                        calls.append((entry[0], ids.get("rdx") in stack))
                if insn.mnemonic == "callq":
                    for reg in VOLATILE_REGS:
                        ids[reg] = fresh()
                continue
            if insn.mnemonic.startswith(("cmp", "test", "push", "pop")) or not ops:
                continue
            dest = ops[-1]
            dest_reg = REG64.get(dest[1:]) if re.match(r"%\w+$", dest) else None
            source = ops[0] if len(ops) == 2 else None
            source_reg = REG64.get(source[1:]) if source and re.match(r"%\w+$", source) else None
            if dest_reg is None:
                if insn.mnemonic == "movq" and source_reg:
                    if "(%rsp)" in dest:
                        ids[dest] = ids.get(source_reg)  # a spill
                    field = re.match(r"(-?\d*)\(%(\w+)\)$", dest)
                    if field and ids.get(source_reg) in env and REG64.get(field.group(2)) not in ("rsp", None):
                        holder, offset = field_of(ids.get(REG64[field.group(2)]), int(field.group(1) or 0))
                        env_fields.add((holder, offset))
                        if holder in entry_ids:
                            stores.add((entry_ids[holder], offset))
                continue
            if insn.mnemonic == "movq" and source_reg:
                ids[dest_reg] = ids.get(source_reg)
                if source_reg == "rsp":
                    stack.add(ids[dest_reg])
                continue
            value = fresh()
            if insn.mnemonic.startswith("xor") and source_reg and source_reg == dest_reg:
                zeroed.add(value)
            if insn.mnemonic == "movq" and source and "(%rsp)" in source and source in ids:
                value = ids[source]
            elif insn.mnemonic == "movq" and source:
                load = re.match(r"(-?\d*)\(%(\w+)\)$", source)
                # RBP is a register like the others: this code keeps no frame pointer.
                if load and REG64.get(load.group(2)) not in ("rsp", "rip", None):
                    base = ids.get(REG64[load.group(2)])
                    offset = int(load.group(1) or 0)
                    if field_of(base, offset) in env_fields:
                        env.add(value)
                    if offset == 0:
                        table_of[value] = base
                    if base in table_of:
                        entry_of[value] = (offset, table_of[base])
            elif insn.mnemonic == "leaq" and source and re.match(r"-?\d*\(%(?!rsp|rip)\w+\)$", source):
                address = re.match(r"(-?\d*)\(%(\w+)\)$", source)
                if REG64.get(address.group(2)):
                    inside[value] = (ids.get(REG64[address.group(2)]), int(address.group(1) or 0))
            elif insn.mnemonic == "leaq" and source and re.match(r"-?\d*\(%rsp\)$", source):
                # The same object of the frame each time its address is taken.
                value = stack_ids.setdefault(source, value)
                stack.add(value)
                if ids.get(source) in env:
                    env_fields.add((value, 0))  # the address of a spilled env
            ids[dest_reg] = value
        memo[key] = (calls, stores)
        return memo[key]

    def native_calls(self, start):
        """The interface calls of a native and of what it calls."""
        return self.analyse(start, {"rcx"})[0]

    def argument_reads(self, entry, hops=4):
        """The argument registers (RDX, R8, R9) a function reads before it
        writes them, following the jumps and calls it makes first."""
        read, written = set(), set()
        i = self.at.get(entry)
        while i is not None and i < len(self.instructions):
            insn = self.instructions[i]
            ops = operands_of(insn.operands)
            target = direct_target(insn)
            # An unconditional jump is followed wherever it goes (a tail call, or the shared body
            # that a slot's two Run entries both jump to): the code after it is not this path.
            if target is not None and insn.mnemonic in ("callq", "jmp") and hops > 0:
                read |= self.argument_reads(target, hops - 1) - written
                if insn.mnemonic == "jmp":
                    break
                written |= set(VOLATILE_REGS)
            elif insn.mnemonic.startswith("ret") or insn.mnemonic.startswith("call"):
                break
            else:
                sources = ops if insn.mnemonic.startswith(("cmp", "test", "push")) or not ops else ops[:-1]
                if insn.mnemonic.startswith("xor") and len(ops) == 2 and ops[0] == ops[1]:
                    sources = []  # xorl %r8d, %r8d reads nothing
                for operand in sources:
                    read |= set(registers_in(operand)) - written
                if ops and not insn.mnemonic.startswith(("cmp", "test", "push")):
                    dest = ops[-1]
                    if re.match(r"%\w+$", dest):
                        # xorl %r8d, %r8d writes without reading what was there.
                        written.add(REG64.get(dest[1:]))
                    else:
                        read |= set(registers_in(dest)) - written
            i += 1
        return read & {"rdx", "r8", "r9"}


def parse_native(name):
    m = re.match(r"_?Java_net_quorlen_steam_(Steam[A-Za-z]+|SteamAPI)_(.+?)(?:@\d+)?$", name)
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
    parser.add_argument("--arch", choices=("x86", "x86-64"), default="x86")
    parser.add_argument("--flag", action="append", default=[])
    args = parser.parse_args()
    wide = args.arch == "x86-64"
    args.slot_bytes = 8 if wide else 4

    layouts, slot_fields = microsoft_layout(args)
    slots = layouts.get("CCallbackBase")
    failures = []
    # The library reads the flags and the callback number after the table pointer.
    expected_fields = {"m_nCallbackFlags": 8, "m_iCallback": 12} if wide else {"m_nCallbackFlags": 4, "m_iCallback": 8}
    if slot_fields != expected_fields:
        failures.append("CCallbackBase's m_nCallbackFlags and m_iCallback at %s, not at %s" % (slot_fields,
                                                                                             expected_fields))
    if not slots:
        failures.append("no layout of CCallbackBase in the dump")
    else:
        declared = [(e[2], len(e[3])) for e in slots]
        if declared != [("Run", 3), ("Run", 1), ("GetCallbackSizeBytes", 0)]:
            failures.append("CCallbackBase under Microsoft's layout is %s" % declared)

    instructions, symbols = disassemble(args)
    image = Image(args.dll)
    code = Code64(instructions, symbols, image) if wide else Code(instructions, symbols)

    checked = class_results = 0
    for name, start in sorted(symbols.items()):
        native = parse_native(name)
        if native is None:
            continue
        cls, method, tokens = native
        if wide:
            calls = code.native_calls(start)
        else:
            calls = [c for f in code.reachable(start) for c in code.interface_calls(f)]
        if method in NO_INTERFACE_CALL and wide:
            # Their JNI calls go through the env that the VM hands them
            # (JavaVM::GetEnv), kept in the adapter, which this reading does not
            # follow; they reach no interface (the host's cases show it).
            continue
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
    creators = [start for name, start in symbols.items() if re.search(r"_createNativeCallbackAdapter(@|$)", name)]
    construction = [code.body(f) for c in creators for f in code.reachable(c)]
    candidates = []
    for body in construction:
        loaded = {}  # x86-64: register -> the .rdata address a leaq put there, until it is stored
        for insn in body:
            store = re.match(r"\$(\d+), -?\d*\(%\w+\)$", insn.operands)
            if not wide and insn.mnemonic == "movl" and store:
                candidates.append(int(store.group(1)))
            elif wide and insn.mnemonic == "leaq" and insn.target is not None:
                loaded[insn.operands.split(",")[-1].strip()] = insn.target
            elif wide and insn.mnemonic == "movq":
                # leaq table(%rip), %reg, then stored into an object: a table pointer. A table that
                # is only read through (a switch's jump table) is no object's.
                source, _, dest = insn.operands.partition(", ")
                if source in loaded and "(" in dest and "%rsp" not in dest:
                    candidates.append(loaded[source])
                loaded.pop(dest, None)
            elif wide and insn.mnemonic.startswith(("call", "jmp", "ret")):
                loaded = {}
    for table in candidates:
        if image.inside(".rdata", table):
            entries = [image.word(table + args.slot_bytes * k, args.slot_bytes) for k in range(3)]
            if all(e is not None and image.inside(".text", e) for e in entries) and len(set(entries)) == 3:
                tables.add(table)
    if not tables:
        failures.append("no slot table found in the DLL")
    ordered_tables = 0
    for table in sorted(tables):
        entries = [image.word(table + args.slot_bytes * k, args.slot_bytes) for k in range(3)]
        if wide:
            # What each entry reads of its arguments, in table order. A callback's
            # Run(param, ioFailure, call) ignores the last two, as its Run(param)
            # does, so the two read the same and their order changes nothing; a
            # call result's reads the call, which tells the two apart.
            reads = [code.argument_reads(e) for e in entries]
            shape = [sorted(r) for r in reads]
            if reads[2] or "rdx" not in reads[1] or reads[1] & {"r8", "r9"} or \
                    not (reads[0] & {"r8", "r9"} or reads[0] == reads[1]):
                failures.append("slot table at 0x%x: entries read %s; expected %s: the first reading R8 or R9 "
                                "(or the same as the second), the second RDX alone, the third none"
                                % (table, shape, ", ".join(n for n, _ in SLOT_ORDER)))
            ordered_tables += bool(reads[0] & {"r8", "r9"})
            continue
        popped = [code.popped_on_return(e) for e in entries]
        if popped != [p for _, p in SLOT_ORDER]:
            failures.append("slot table at 0x%x: entries pop %s bytes, expected %s (%s)"
                            % (table, popped, [p for _, p in SLOT_ORDER], ", ".join(n for n, _ in SLOT_ORDER)))

    if wide and tables and ordered_tables == 0:
        failures.append("no call-result slot table, whose entries' order shows, among the %d found" % len(tables))
    print("%d natives' interface calls checked (%d returning a class), %d slot tables%s"
          % (checked, class_results, len(tables), " (%d of call results)" % ordered_tables if wide else ""))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures or checked == 0 or class_results == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
