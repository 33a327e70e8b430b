#!/usr/bin/env python3
"""The values of the header's constants against the list: the enumerators
of its enums and its KVX_ macros, each as the compiler sees it. These are
ABI that no function's type carries (a row index is an int32_t), so
abidiff cannot see them. A changed value, a constant the list has and the
header lacks, and one the header has and the list lacks all fail. `update`
(tools/update-abi.sh) writes the list instead, when docs/abi.md allows the
change: constants added, or a new major version.

    constants.py check|update HEADER LIST CC WORK
"""

import os
import re
import subprocess
import sys

mode, header, listing, compiler, work = sys.argv[1:6]
# Macros of the header that are no value.
ATTRIBUTES = {"KVX_CALL", "KVX_API"}

with open(header, encoding="utf-8") as file:
    text = file.read()
names = []
for name in re.findall(r"#[ \t]*define[ \t]+(KVX_[A-Za-z0-9_]+)[ \t\n]", text):
    if name not in ATTRIBUTES and name not in names:
        names.append(name)
for body in re.findall(r"typedef[ \t]+enum[^{]*\{([^}]*)\}", text):
    body = re.sub(r"/\*.*?\*/", "", body, flags=re.DOTALL)
    names += re.findall(r"([A-Za-z_][A-Za-z0-9_]*)[ \t\n]*(?:=[^,}]*)?(?:,|$)", body)
if not names:
    sys.exit(f"{header}: no constants found")

# The compiler's values, with the header's major version, which the list
# is for.
os.makedirs(work, exist_ok=True)
program = os.path.join(work, "constants")
with open(program + ".c", "w", encoding="utf-8") as file:
    file.write('#include <stdio.h>\n#include "kvpropst.h"\nint main(void) {\n'
               '    printf("major %d\\n", KVPROPST_VERSION_MAJOR);\n')
    for name in names:
        file.write(f'    printf("{name} %lld\\n", (long long)({name}));\n')
    file.write("    return 0;\n}\n")
done = subprocess.run([compiler, "-std=c11", f"-I{os.path.dirname(header)}", "-o", program,
                       program + ".c"], capture_output=True, text=True)
if done.returncode != 0:
    sys.exit(f"the constants of {header} do not compile as values:\n{done.stdout}{done.stderr}")


def values(lines):
    """The NAME VALUE lines of a text, in order."""
    return dict(re.findall(r"^([A-Za-z_][A-Za-z0-9_]*) (-?[0-9]+)", lines, re.MULTILINE))


now = values(subprocess.run([program], capture_output=True, text=True, check=True).stdout)
kept = {}
if os.path.exists(listing):
    with open(listing, encoding="utf-8") as file:
        kept = values(file.read())

changed = [f"{name} is {now[name]} in {header}, {value} in {listing}"
           for name, value in kept.items() if name in now and now[name] != value]
gone = [f"{name} {value} is in {listing}, not in {header}"
        for name, value in kept.items() if name not in now]
added = [f"{name} {value} is in {header}, not in {listing}"
         for name, value in now.items() if name not in kept]

if mode == "check":
    differences = changed + gone + added
    if not differences:
        print(f"{header}: the {len(now) - 1} values of {listing}")  # less the major version
        sys.exit(0)
    advice = ""
    if added and not changed and not gone:
        advice = ("\nA constant added in a minor version needs the list updated in the same "
                  "commit: run tools/update-abi.sh (docs/abi.md).")
    print(f"The constants differ from {listing}:\n  " + "\n  ".join(differences) + advice)
    sys.exit("the header's constants differ from the list")

if (changed or gone) and kept and now.get("major") == kept.get("major"):
    print(f"{listing} not updated: only a new major version may change or remove a value:\n  "
          + "\n  ".join(changed + gone))
    sys.exit("the list was not updated")
with open(listing, "w", encoding="utf-8") as file:
    file.write("# The values of kvpropst.h's constants that no function's type carries,\n"
               "# for its major version; tests/abi/constants.py compares the header\n"
               "# with them and tools/update-abi.sh writes them (docs/abi.md).\n")
    file.writelines(f"{name} {value}\n" for name, value in now.items())
print(f"{listing} written")
