#!/usr/bin/env python3
"""Compiles table_faults.cpp as it is, which must succeed, and once for each
fault, which must fail with the compiler naming the check that stopped it.

    table_faults_test.py SOURCE COMPILER FLAGS...
"""

import subprocess
import sys

# The fault's define, the undefined function the compiler must name.
FAULTS = [
    ("ROW_MISSING", "RowMissing"),
    ("ROW_PLACED_TWICE", "RowPlacedTwice"),
    ("ROW_OUTSIDE_THE_TABLE", "RowIndexOutsideTheTable"),
    ("MAP_WITHOUT_END", "MapLacksItsEndEntry"),
    ("MAP_REPEATS_A_KEY", "MapRepeatsAKey"),
    ("MAP_ENTRIES_AFTER_END", "MapHasEntriesAfterItsEnd"),
    ("MAP_ID_OUTSIDE_CATALOGUE", "MapNamesAnIdOutsideTheCatalogue"),
]

source, compiler, flags = sys.argv[1], sys.argv[2], sys.argv[3:]


def compile_with(*defines):
    done = subprocess.run([compiler, *flags, *defines, "-fsyntax-only", source],
                          capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


problems = []
status, output = compile_with()
if status != 0:
    problems.append(f"the table without a fault does not compile:\n{output}")
for fault, check in FAULTS:
    status, output = compile_with(f"-D{fault}")
    if status == 0:
        problems.append(f"{fault}: compiled, but must not")
    elif check not in output:
        problems.append(f"{fault}: failed without naming {check}:\n{output}")
if problems:
    sys.exit("\n".join(problems))
print(f"the faultless table compiles; {len(FAULTS)} faults each stop it")
