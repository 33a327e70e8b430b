#!/usr/bin/env python3
"""docs/rows.md lists the same rows as the row enums of kvpropst.h: every
name with its index, and each table's count.

    rows_test.py HEADER ROWS
"""

import re
import sys

header_path, rows_path = sys.argv[1:3]
with open(header_path, encoding="utf-8") as file:
    header = dict(re.findall(r"^ *(KVX_(?:SHOOTING|IMAGE)_ROW_[A-Z0-9_]+) = ([0-9]+),", file.read(),
                             re.MULTILINE))
with open(rows_path, encoding="utf-8") as file:
    document = file.read()
listed = {name: index for index, name in re.findall(r"^\| ([0-9]+) \| `(KVX_[A-Z0-9_]+)`", document,
                                                    re.MULTILINE)}
rows_in_document = len(re.findall(r"^\| [0-9]+ \| `KVX_", document, re.MULTILINE))

problems = []
if not header or header != listed or rows_in_document != len(header):
    only_header = sorted(f"{name}={index}" for name, index in header.items()
                         if listed.get(name) != index)
    only_document = sorted(f"{name}={index}" for name, index in listed.items()
                           if header.get(name) != index)
    problems.append(f"docs/rows.md and kvpropst.h list different rows\n"
                    f"only in kvpropst.h: {only_header}\nonly in docs/rows.md: {only_document}\n"
                    f"rows: {len(header)} in kvpropst.h, {rows_in_document} in docs/rows.md")
# "38 rows, terminator at index 38." for each table, in the header's order.
ends = [index for name, index in header.items() if name.endswith("_ROW_END")]
counts = []
for count, terminator in re.findall(r"^([0-9]+) rows, terminator at index ([0-9]+)", document,
                                    re.MULTILINE):
    if count != terminator:
        problems.append(f"docs/rows.md: {count} rows, terminator at index {terminator}")
    counts.append(count)
if counts != ends:
    problems.append(f"docs/rows.md gives the tables {counts} rows, kvpropst.h {ends}")
if problems:
    sys.exit("\n".join(problems))
print(f"{len(header)} rows agree")
