#!/usr/bin/env python3
"""The export table (src/export_table.txt), and what is held to it.

  exports.py table TABLE HEADER              the table keeps its rules and
                                             names exactly the functions the
                                             header exports
  exports.py elf TABLE LIBRARY NM READELF    a shared library exports exactly
                                             the table's functions, each at its
                                             node as the default version, and
                                             its nodes are the table's, each
                                             inheriting the one before
  exports.py pe TABLE DLL READOBJ ARCH       a DLL, built for ARCH (i386,
                                             x86_64), exports exactly the
                                             table's functions at their
                                             ordinals, nothing by ordinal
                                             alone and no forwarder
  exports.py def TABLE FILE                  a module-definition file lists
                                             exactly the table's functions at
                                             their ordinals

Prints one line and exits 0 when all agrees; else names each difference on
standard error and exits 1. The Python package's tests read the table and
the header's prototypes through read_table and header_functions.
"""

from __future__ import annotations

import re
import subprocess
import sys
from pathlib import Path
from typing import Dict, List, NamedTuple, Tuple

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "cmake"))
sys.dont_write_bytecode = True  # into the source tree
import generate_exports  # noqa: E402  the build's reader of the table


class Export(NamedTuple):
    name: str
    node: str  # KVPROPST_1.1
    ordinal: int


class Prototype(NamedTuple):
    result: str  # "int32_t", "const char *"
    parameters: List[str]  # as written, without the names' types split off


_NODE = re.compile(r"KVPROPST_([0-9]+)\.([0-9]+)")


def read_table(path: Path) -> List[Export]:
    """The table's rows in order, as the build reads them; ValueError for a
    line that is none."""
    return [Export(name, node, int(ordinal)) for name, node, ordinal in generate_exports.read_table(path)]


def header_functions(header: str) -> Dict[str, Prototype]:
    """The functions the header exports (KVX_API), by name."""
    text = re.sub(r"/\*.*?\*/", " ", header, flags=re.S)
    text = re.sub(r"^[ \t]*#.*$", " ", text, flags=re.M)
    found = {}
    for match in re.finditer(r"KVX_API\s+([^;(){}]+?)\s*KVX_CALL\s+(\w+)\s*\(([^)]*)\)\s*;", text):
        parameters = [" ".join(p.split()) for p in match.group(3).split(",")]
        if parameters == ["void"]:
            parameters = []
        found[match.group(2)] = Prototype(" ".join(match.group(1).split()), parameters)
    return found


def header_version(header: str) -> Tuple[int, int]:
    major = re.search(r"#define KVPROPST_VERSION_MAJOR ([0-9]+)", header)
    minor = re.search(r"#define KVPROPST_VERSION_MINOR ([0-9]+)", header)
    if major is None or minor is None:
        raise ValueError("the header has no KVPROPST_VERSION_MAJOR and _MINOR")
    return int(major.group(1)), int(minor.group(1))


def table_faults(rows: List[Export], header: str) -> List[str]:
    """What breaks the table's rules (docs/abi.md), or disagrees with the header."""
    faults = []
    major, minor = header_version(header)
    seen_names, seen_ordinals, nodes = set(), set(), []
    previous = None
    for row in rows:
        if row.name in seen_names:
            faults.append(f"{row.name} is in the table twice")
        if row.ordinal in seen_ordinals:
            faults.append(f"{row.name}: ordinal {row.ordinal} is given twice")
        if row.ordinal < 1:
            faults.append(f"{row.name}: ordinal {row.ordinal} is below 1")
        seen_names.add(row.name)
        seen_ordinals.add(row.ordinal)
        node = _NODE.fullmatch(row.node)
        if node is None:
            faults.append(f"{row.name}: node {row.node} is not KVPROPST_MAJOR.MINOR")
            continue
        version = (int(node.group(1)), int(node.group(2)))
        if version[0] != major:
            faults.append(f"{row.name}: node {row.node} is not of the header's major version {major}")
        elif version[1] > minor:
            faults.append(f"{row.name}: node {row.node} is later than the header's version {major}.{minor}")
        if row.node not in nodes:
            if nodes and version <= previous[0]:
                faults.append(f"{row.name}: node {row.node} comes after {nodes[-1]}, a later one")
            nodes.append(row.node)
        elif row.node != nodes[-1]:
            faults.append(f"{row.name}: node {row.node} again after {nodes[-1]}: a node's functions stand together")
        if previous is not None and row.ordinal <= previous[1]:
            faults.append(f"{row.name}: ordinal {row.ordinal} is not above the one before, {previous[1]}")
        previous = (version, row.ordinal)
    declared = set(header_functions(header))
    for name in sorted(declared - seen_names):
        faults.append(f"{name}: the header exports it and the table lacks it")
    for name in sorted(seen_names - declared):
        faults.append(f"{name}: in the table, not exported by the header")
    return faults


def _run(command: List[str]) -> str:
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def elf_faults(rows: List[Export], library: str, nm: str, readelf: str) -> List[str]:
    versions = _run([readelf, "--version-info", "--wide", library])
    nodes: List[str] = []
    parents: Dict[str, List[str]] = {}
    section = re.search(r"Version definition section[^\n]*\n[^\n]*\n((?:[^\n]+\n)*)", versions)
    node = None
    for line in section.group(1).splitlines() if section else []:
        definition = re.search(r"Flags: (\S+) .* Name: (\S+)$", line)
        parent = re.search(r"Parent [0-9]+: (\S+)$", line)
        if definition:
            node = definition.group(2)
            if definition.group(1) != "BASE":  # the library's own name
                nodes.append(node)
                parents[node] = []
        elif parent and node in parents:
            parents[node].append(parent.group(1))
    found = []
    for line in _run([nm, "-D", "--defined-only", library]).splitlines():
        symbol = re.fullmatch(r"[0-9a-fA-F]* *([A-Za-z]) (\S+)", line)
        # A version node shows as an absolute symbol of its own name.
        if symbol and not (symbol.group(1) == "A" and symbol.group(2) in nodes):
            found.append(symbol.group(2))
    expected = [f"{row.name}@@{row.node}" for row in rows]
    faults = []
    missing = [s for s in expected if s not in found]
    extra = [s for s in found if s not in expected]
    if missing:
        faults.append("Not exported, or not at that version:\n  " + "\n  ".join(missing))
    if extra:
        faults.append("Exported beyond the table:\n  " + "\n  ".join(extra))
    expected_nodes = list(dict.fromkeys(row.node for row in rows))
    if nodes != expected_nodes:
        faults.append(f"Version nodes: {' '.join(nodes)}\nExpected: {' '.join(expected_nodes)}")
    else:
        for before, node in zip([None] + nodes, nodes):
            if parents[node] != ([before] if before else []):
                faults.append(f"{node} inherits {parents[node]}, expected {before or 'nothing'} (the node before it)")
    return faults


def _compare(found: List[Tuple[int, str]], rows: List[Export], what: str) -> List[str]:
    expected = sorted((row.ordinal, row.name) for row in rows)
    found = sorted(found)
    if found == expected:
        return []
    show = lambda pairs: "\n  ".join(f"{o}:{n}" for o, n in pairs)  # noqa: E731
    return [f"{what}:\n  {show(found)}\nExpected:\n  {show(expected)}"]


def pe_faults(rows: List[Export], dll: str, readobj: str, arch: str) -> List[str]:
    listing = _run([readobj, "--coff-exports", dll])
    if f"\nArch: {arch}\n" not in listing:
        return [f"{dll} is not built for {arch}:\n{listing}"]
    faults, found = [], []
    for block in re.findall(r"Export \{[^}]*\}", listing):
        forwarded = re.search(r"ForwardedTo: ([^\n]*)", block)
        if forwarded:
            faults.append(f"forwarded export: {forwarded.group(1)}")
        ordinal = re.search(r"Ordinal: ([0-9]+)", block)
        name = re.search(r"Name: ([^\n]*)", block)
        found.append((int(ordinal.group(1)), name.group(1) if name else ""))
    return faults + _compare(found, rows, "Exported")


def def_faults(rows: List[Export], path: str) -> List[str]:
    faults, found = [], []
    exports = False
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        line = line.split(";", 1)[0].strip()
        if not line or line.startswith("LIBRARY"):
            continue
        if line == "EXPORTS":
            exports = True
            continue
        entry = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*) +@([0-9]+)", line)
        if not exports or entry is None:
            faults.append(f"{path}: a line that is no export by name and ordinal: {line}")
            continue
        found.append((int(entry.group(2)), entry.group(1)))
    return faults + _compare(found, rows, f"{path} exports")


def main(arguments: List[str]) -> int:
    usage = "usage: exports.py table TABLE HEADER | elf TABLE LIBRARY NM READELF | pe TABLE DLL READOBJ ARCH | def TABLE FILE"
    checks = {"table": 1, "elf": 3, "pe": 3, "def": 1}
    if len(arguments) < 2 or checks.get(arguments[0]) != len(arguments) - 2:
        print(usage, file=sys.stderr)
        return 2
    check, table, *rest = arguments
    try:
        rows = read_table(Path(table))
    except ValueError as error:
        print(error, file=sys.stderr)
        return 1
    if check == "table":
        faults = table_faults(rows, Path(rest[0]).read_text(encoding="utf-8"))
    elif check == "elf":
        faults = elf_faults(rows, *rest)
    elif check == "pe":
        faults = pe_faults(rows, *rest)
    else:
        faults = def_faults(rows, *rest)
    if faults:
        print(f"{rest[0]} and the export table {table} differ:", file=sys.stderr)
        print("\n".join(faults), file=sys.stderr)
        return 1
    print(f"{rest[0]}: the {len(rows)} exports of {table}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
