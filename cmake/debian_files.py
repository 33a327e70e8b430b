#!/usr/bin/env python3
"""The files every Debian package of the project carries in its folder
under /usr/share/doc, written into DEBIAN_DIR when cmake/Package.cmake
runs it: the licence as Debian's machine-readable copyright file, the
project's changelog (changelog.gz) and that of the package
(changelog.Debian.gz). Prints the languages' names in lines of at most 72
columns, as Debian's descriptions keep within 80.

  debian_files.py DEBIAN_DIR SOURCE_DIR PACKAGE VERSION RELEASE MAINTAINER LANGUAGE_NAME...
"""

import re
import subprocess
import sys
import time
from pathlib import Path


def copyright_file(licence):
    found = re.fullmatch(r"MIT License\n\nCopyright \(c\) ([^\n]+)\n\n(.*[^\n])\n*", licence, re.S)
    if not found:
        sys.exit("LICENSE is no longer the MIT licence text that the copyright file is made from")
    holder, terms = found.groups()
    # A blank line of the licence is a lone dot in the field.
    terms = (" " + terms.replace("\n\n", "\n.\n")).replace("\n", "\n ")
    return ("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
            "Upstream-Name: KvPropSt\n\n"
            f"Files: *\nCopyright: {holder}\nLicense: Expat\n{terms}\n")


def gzip(source, target):
    # At the highest level, without a name or a time stamp, as Debian
    # wants it; gzip itself, whose bytes Python's zlib need not match.
    with open(target, "wb") as out:
        subprocess.run(["gzip", "-9nc", str(source)], stdout=out, check=True)


def wrapped(names):
    lines = [""]
    for number, name in enumerate(names, 1):
        name += "." if number == len(names) else ","
        if not lines[-1]:
            lines[-1] = name
        elif len(f"{lines[-1]} {name}") > 72:
            lines.append(name)
        else:
            lines[-1] += " " + name
    return "\n".join(lines)


def main(debian_dir, source_dir, package, version, release, maintainer, *names):
    debian_dir, source_dir = Path(debian_dir), Path(source_dir)
    debian_dir.mkdir(parents=True, exist_ok=True)
    licence = (source_dir / "LICENSE").read_text(encoding="utf-8")
    (debian_dir / "copyright").write_bytes(copyright_file(licence).encode())
    date = time.strftime("%a, %d %b %Y %H:%M:%S +0000", time.gmtime())
    changelog = debian_dir / "changelog.Debian"
    changelog.write_bytes(f"{package} ({version}-{release}) unstable; urgency=medium\n\n"
                          f"  * Release {version}.\n\n -- {maintainer}  {date}\n".encode())
    gzip(changelog, debian_dir / "changelog.Debian.gz")
    gzip(source_dir / "CHANGELOG.md", debian_dir / "changelog.gz")
    print(wrapped(names), end="")


if __name__ == "__main__":
    if len(sys.argv) < 8:
        sys.exit(__doc__)
    main(*sys.argv[1:])
