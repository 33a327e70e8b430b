#!/usr/bin/env python3
"""The manual page lists the commands and options that kvpropst --help
lists, no more and no fewer, names the version, and groff reads it without
a warning.

    manual_page_test.py TOOL MANUAL VERSION
"""

import re
import shutil
import subprocess
import sys

tool, manual, version = sys.argv[1:4]
help_text = subprocess.run([tool, "--help"], capture_output=True, text=True, check=True).stdout
with open(manual, encoding="utf-8") as file:
    page = file.read()


def help_entries(section):
    """The first column of each line of a section of --help ("  build FILE
    ..."), which the first run of two blanks ends."""
    part = help_text.split(f"\n{section}:\n", 1)[1].split("\n\n", 1)[0]
    return sorted(match.group(1) for match in re.finditer(r"^  ([^ ].*?[^ ])  +[^ ]", part,
                                                          re.MULTILINE))


def page_entries(section):
    """The heading line after each .TP of a section of the page, as it reads."""
    part = re.split(r"\n\.SH ", page.split(f"\n.SH {section}\n", 1)[1])[0]
    lines = part.split("\n")
    entries = []
    for before, line in zip(lines, lines[1:]):
        if before == ".TP":
            line = re.sub(r"^\.[BI][RIB]? ", "", line)
            line = re.sub(r"\\f[BIRP]", "", line).replace("\\-", "-").replace('"', "")
            entries.append(re.sub(r"  +", " ", line).strip())
    return sorted(entries)


problems = []
for help_section, page_section in (("Commands", "COMMANDS"), ("Options", "OPTIONS")):
    listed, documented = help_entries(help_section), page_entries(page_section)
    if not listed or listed != documented:
        problems.append(f"the manual page's {page_section} differ from --help's {help_section}\n"
                        f"--help: {listed}\nmanual page: {documented}")
if not re.search(rf'\n\.TH KVPROPST 1 "[^"]*" "KvPropSt {re.escape(version)}"', page):
    problems.append(f"the manual page does not name version {version} in its .TH line")
if shutil.which("groff"):
    warnings = subprocess.run(["groff", "-man", "-ww", "-z", "-t", manual], capture_output=True,
                              text=True)
    if warnings.returncode != 0 or warnings.stderr:
        problems.append(f"groff warns about the manual page:\n{warnings.stderr}")
if problems:
    sys.exit("\n".join(problems))
print("the manual page documents what --help lists")
