#!/usr/bin/env python3
"""The library's exports, from the one table of them (src/export_table.txt):
the linker's input for each platform and the Debian symbols file.
cmake/Exports.cmake runs it when the project is configured, and again
whenever the table changes; cmake/Package.cmake for the symbols file.

  generate_exports.py TABLE CMAKE_FILE [--def FILE] [--version-script FILE]
  generate_exports.py TABLE --symbols FILE LIBRARY PACKAGE DEV_PACKAGE

  CMAKE_FILE      KVPROPST_EXPORTED_FUNCTIONS (the functions, in the
                  table's order) and KVPROPST_EXPORT_ORDINALS (the same as
                  ordinal:function), as CMake variables
  --def           Windows: KvPropSt.def, each function at its ordinal, for
                  the DLL, the import libraries and the installed tree
  --version-script  ELF with a GNU-like linker: each function in its version
                  node, each node inheriting the one before, nothing else
                  exported
  --symbols       each export of LIBRARY (libKvPropSt.so.1) at its node,
                  with the release that brought the node (KVPROPST_1.1:
                  1.1.0) as its least version, so that a program's package
                  depends on the release that has what the program calls
The table's own rules (ordinals and nodes in order, every function of the
header in it) are a test's (tests/abi/exports.py).
"""

import re
import sys
from pathlib import Path

NOTE = "generated from src/export_table.txt; edit the table, not this file"


def read_table(table):
    """(function, node, ordinal) of each row, in order; ValueError for a
    line that is none. tests/abi/exports.py reads the table through it."""
    rows = []
    for number, line in enumerate(Path(table).read_text(encoding="utf-8").split("\n"), 1):
        if re.match(r"[ \t]*(#|$)", line):
            continue
        row = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*)[ \t]+([A-Za-z0-9_.]+)[ \t]+([0-9]+)[ \t]*", line)
        if not row:
            raise ValueError(f"{table}:{number}: not 'function node ordinal': {line}")
        rows.append(row.groups())
    return rows


def nodes(rows):
    """Each node with its functions, in the table's order."""
    functions = {}
    for function, node, _ in rows:
        functions.setdefault(node, []).append(function)
    return functions


def write_generated(path, content):
    """Rewritten only when it differs, so that an unchanged table relinks
    nothing."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != content.encode():
        path.write_bytes(content.encode())


def version_script(rows):
    blocks = []
    parent = None
    for node, functions in nodes(rows).items():
        block = f"{node} {{\n  global:\n    " + ";\n    ".join(functions) + ";\n"
        blocks.append(block + ("  local:\n    *;\n};\n" if parent is None else f"}} {parent};\n"))
        parent = node
    return f"/* The ELF symbol versions of the exports, {NOTE}. */\n" + "\n".join(blocks)


def symbols(rows, library, package, dev_package):
    lines = []
    for node, functions in nodes(rows).items():
        version = re.fullmatch(r"[A-Za-z0-9_]+_([0-9]+)[.]([0-9]+)", node)
        if not version:
            sys.exit(f"a node not named NAME_MAJOR.MINOR: {node}")
        since = f"{version[1]}.{version[2]}.0"
        lines += [f" {symbol}@{node} {since}\n" for symbol in [node] + functions]
    # In dpkg-gensymbols' order.
    return (f"{library} {package} #MINVER#\n* Build-Depends-Package: {dev_package}\n"
            + "".join(sorted(lines)))


def main(argv):
    options = dict(zip(argv[2::2], argv[3::2]))
    if argv[1:2] == ["--symbols"] and len(argv) == 6:
        write_generated(argv[2], symbols(read_table(argv[0]), *argv[3:]))
        return
    if len(argv) < 2 or len(argv) % 2 or not set(options) <= {"--def", "--version-script"}:
        sys.exit(__doc__)
    rows = read_table(argv[0])
    write_generated(argv[1], f"# {NOTE[0].upper()}{NOTE[1:]}.\n"
                    f'set(KVPROPST_EXPORTED_FUNCTIONS "{";".join(row[0] for row in rows)}")\n'
                    f'set(KVPROPST_EXPORT_ORDINALS "{";".join(f"{row[2]}:{row[0]}" for row in rows)}")\n')
    if "--def" in options:
        write_generated(options["--def"], f"; KvPropSt.dll's exports, {NOTE}.\nLIBRARY KvPropSt\nEXPORTS\n"
                        + "".join(f"    {function} @{ordinal}\n" for function, _, ordinal in rows))
    if "--version-script" in options:
        write_generated(options["--version-script"], version_script(rows))


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except ValueError as error:
        sys.exit(str(error))
