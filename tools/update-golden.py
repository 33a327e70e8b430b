#!/usr/bin/env python3
"""Rewrites the golden answers, tests/golden/answers, from a build of this tree.

  tools/update-golden.py [BUILD_DIR]

BUILD_DIR is a native build of this tree with the tests (default build/native,
the native leg of tools/test.sh), of the Italian build's language: the answers
are that build's. It refuses a tree with uncommitted changes, so that the
answers come from the code of a commit; builds the answer program and the
tool; runs the golden tests with KVPROPST_UPDATE_GOLDEN=1, which write the
answers instead of comparing them; and says what changed.

Rewrite the answers only for a change of behaviour that the commit taking them
names, in its message and in CHANGELOG.md (docs/testing.md); a refactor keeps
them.
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANSWERS = "tests/golden/answers"


def git(*words):
    return subprocess.run(["git", "-C", ROOT, *words], check=True, stdout=subprocess.PIPE,
                          text=True).stdout


def cache_value(build, name):
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                match = re.match(rf"{name}:[A-Z]+=(.*)$", line.rstrip("\n"))
                if match:
                    return match.group(1)
    except FileNotFoundError:
        pass
    return None


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build",
                                                                               "native"))
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
        sys.exit(__doc__.strip())
    changes = git("status", "--porcelain")
    if changes:
        sys.exit("update-golden.py: the tree has uncommitted changes; commit them (or stash "
                 "them) first, so that the answers are those of a commit's code:\n" + changes)
    source = cache_value(build, "KvPropSt_SOURCE_DIR")
    if source is None or os.path.realpath(source) != os.path.realpath(ROOT):
        sys.exit(f"update-golden.py: {build} is no build of {ROOT} "
                 "(configure one: cmake -S . -B build/native -G Ninja)")
    if cache_value(build, "KVPROPST_LANGUAGE") != "it":
        sys.exit(f"update-golden.py: {build} is a build of another language; the answers are "
                 "those of the Italian build")
    if cache_value(build, "CMAKE_CROSSCOMPILING") == "TRUE" or cache_value(
            build, "CMAKE_TOOLCHAIN_FILE"):
        sys.exit(f"update-golden.py: {build} is a cross build; the answers are written from a "
                 "native one")
    subprocess.run(["cmake", "--build", build, "--target", "golden_answers", "kvpropst"],
                   check=True)
    env = dict(os.environ, KVPROPST_UPDATE_GOLDEN="1")
    done = subprocess.run(["ctest", "--test-dir", build, "-R", r"^golden\.",
                           "--output-on-failure"], env=env)
    if done.returncode != 0:
        sys.exit("update-golden.py: writing the answers failed (above)")
    stat = git("diff", "--numstat", "--", ANSWERS)
    status = git("status", "--porcelain", "--", ANSWERS)
    if not status:
        print("The answers are as they were: nothing to commit.")
        return 0
    print(f"\nChanged in {ANSWERS} (lines added, removed, file):")
    print(stat + "".join(line + "\n" for line in status.splitlines() if line.startswith("??")))
    print("Each changed line of a part's file is one case whose answers changed (or a field's\n"
          "digest over the cases); python3 tests/golden/check_golden.py compare shows the\n"
          "cases and fields that differ between two builds (docs/testing.md).\n\n"
          "Commit these answers with the change of behaviour they record: the commit message\n"
          "and CHANGELOG.md must name that behaviour. A refactor keeps the answers: if this\n"
          "change was meant to be one, it changed behaviour and is a fault.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
