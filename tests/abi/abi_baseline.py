#!/usr/bin/env python3
"""The library's ABI, as abidw reads it from its debug information, against
the baseline (abidiff): no function, type, record layout, symbol version or
SONAME differs, and nothing was added. `update` (tools/update-abi.sh)
writes the baseline instead, when docs/abi.md allows the change: the
baseline and the library have different SONAMEs (a new major version), or
the library only adds functions, each in the version node NODE of the
header's version.

    abi_baseline.py check LIBRARY HEADERS BASELINE ABIDW ABIDIFF WORK
    abi_baseline.py update LIBRARY HEADERS BASELINE ABIDW ABIDIFF WORK NODE

HEADERS is the folder of the public header: types declared elsewhere are
the library's own (a session's layout), which abidw leaves opaque.
"""

import os
import re
import shutil
import subprocess
import sys

mode, library, headers, baseline, abidw, abidiff, work = sys.argv[1:8]
node = sys.argv[8] if mode == "update" else None
os.makedirs(work, exist_ok=True)
current = os.path.join(work, "current.abi")
# Locations as bare file names, so that the baseline does not depend on
# where the tree is; abidiff does not compare them.
done = subprocess.run([abidw, "--no-corpus-path", "--no-comp-dir-path", "--short-locs",
                       "--type-id-style", "hash", "--drop-private-types",
                       "--exported-interfaces-only", "--headers-dir", headers,
                       "--out-file", current, library], capture_output=True, text=True)
if done.returncode != 0:
    sys.exit(f"abidw failed on {library}:\n{done.stderr}")
with open(current, encoding="utf-8") as file:
    abi = file.read()

# Without debug information abidw sees the symbols alone, and abidiff could
# not tell a changed record.
symbols = len(re.findall(r"<elf-symbol name='[^']+'[^>]* type='func-type'", abi))
declared = len(re.findall(r"<function-decl name='[^']+'[^>]* elf-symbol-id=", abi))
if symbols == 0 or symbols != declared:
    sys.exit(f"{library}: {declared} of its {symbols} exported functions have debug "
             "information; every one needs it")

if mode == "update" and not os.path.exists(baseline):
    shutil.copyfile(current, baseline)
    print(f"{baseline} written")
    sys.exit(0)

done = subprocess.run([abidiff, baseline, current], capture_output=True, text=True)
status, report = done.returncode, done.stdout
# abidiff's status: bit 0 an error, bit 1 a usage error, bit 2 a change,
# bit 3 an incompatible one.
if status < 0 or status & 3:
    sys.exit(f"abidiff failed ({status}):\n{done.stderr}{report}")
incompatible = status & 8

if mode == "check":
    if status == 0:
        print(f"{library}: the ABI of {baseline}")
        sys.exit(0)
    if incompatible:
        what = ("an incompatible change: a program built against the baseline may fail with "
                "this library")
    else:
        what = ("a change: a type or a function changed, or the library adds a function. A "
                "function added in a minor version needs the baseline updated in the same "
                "commit: run tools/update-abi.sh (docs/abi.md says when that is allowed)")
    print(f"{library} differs from the ABI of {baseline},\n{what}.\n\n{report}")
    sys.exit("the library's ABI differs from the baseline")


def exported(text):
    """symbol@version of every exported function of an ABI file."""
    return ["@".join(pair) for pair in
            re.findall(r"<elf-symbol name='([^']+)' version='([^']*)'", text)]


# Updating: what docs/abi.md allows.
with open(baseline, encoding="utf-8") as file:
    old = file.read()
soname = re.compile(r"soname='[^']*'")
old_soname, new_soname = soname.search(old), soname.search(abi)
old_soname, new_soname = old_soname and old_soname.group(), new_soname and new_soname.group()
if status == 0:
    print(f"{baseline}: no ABI change; written anew")
elif old_soname != new_soname:
    print(f"{baseline}: a new major version ({old_soname} to {new_soname}); written anew")
else:
    added = [symbol for symbol in exported(abi) if symbol not in exported(old)]
    refused = []
    if incompatible:
        refused.append("the change is incompatible: only a new major version may make it")
    if (not re.search(r"Functions changes summary: 0 Removed, 0 Changed[^,]*, [1-9][0-9]* Added",
                      report)
            or not re.search(r"Variables changes summary: 0 Removed, 0 Changed[^,]*, 0 Added",
                             report)
            or re.search(r"[1-9][0-9]* Removed[^\n]* not referenced by debug info", report)):
        refused.append("a minor version may only add functions")
    refused += [f"{symbol}: a function added in this version belongs in {node}"
                for symbol in added if symbol.split("@", 1)[1] != node]
    if refused:
        print(f"{baseline} not updated:\n  " + "\n  ".join(refused) + f"\n\n{report}")
        sys.exit("the baseline was not updated")
    print(f"{baseline}: adds {' '.join(added)}")
shutil.copyfile(current, baseline)
