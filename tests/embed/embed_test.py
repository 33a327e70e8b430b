#!/usr/bin/env python3
"""A project that builds KvPropSt from its source tree (PARENT) keeps what
is its own. The project is configured on its own first, then with KvPropSt
in the same tree, and CMake's file API tells what changed: KvPropSt must
add no cache entry but its options, the install folders, the C++ compiler
a C project lacked and CMake's own notes (anything else means a package
was looked for) and change none; configure the library alone (no tests,
tool, benchmark or fuzz targets, no folder but src/'s); and reach the
project's C program with its include folder and library alone, so that the
program compiles and links with the project's own flags. Then the project
builds (its own warning stays a warning: the library's -Werror does not
reach it) and its programs run.

    embed_test.py PARENT SOURCE WORK GENERATOR JOBS PROGRAM...
"""

import glob
import json
import os
import re
import shutil
import subprocess
import sys

parent, source, work, generator, jobs, *programs = sys.argv[1:]
query = os.path.join(work, ".cmake", "api", "v1", "query", "client-kvpropst", "query.json")
ALLOWED_CACHE = re.compile(r"(KVPROPST_|KvPropSt_|CMAKE_INSTALL_|_GNUInstallDirs_|CMAKE_CXX_"
                           r"|CMAKE_PROJECT_VERSION|FETCHCONTENT_)")
NOT_CONFIGURED = {"kvpropst", "kvpropst_bench", "fuzz_make_image_prop", "gtest", "gtest_main",
                  "gmock"}


def run(*command):
    done = subprocess.run(list(command), capture_output=True, text=True,
                          env={key: value for key, value in os.environ.items()
                               if key != "LD_LIBRARY_PATH"})
    if done.returncode != 0:
        sys.exit(f"failed ({done.returncode}): {' '.join(command)}\n{done.stdout}\n{done.stderr}")
    return done.stdout


def configure(*options):
    """The cache and the targets, by name, as the file API gives them."""
    run("cmake", "-S", parent, "-B", work, "-G", generator, *options)
    reply = os.path.join(work, ".cmake", "api", "v1", "reply")
    with open(max(glob.glob(os.path.join(reply, "index-*.json")))) as file:
        responses = json.load(file)["reply"]["client-kvpropst"]["query.json"]["responses"]

    def load(kind):
        name = next(response for response in responses if response["kind"] == kind)["jsonFile"]
        with open(os.path.join(reply, name)) as file:
            return json.load(file)

    # CMake's own bookkeeping (INTERNAL) may change; nothing else may.
    cache = {entry["name"]: (entry["value"], entry["type"]) for entry in load("cache")["entries"]}
    model = load("codemodel")["configurations"][0]
    targets = {}
    for target in model["targets"]:
        with open(os.path.join(reply, target["jsonFile"])) as file:
            targets[target["name"]] = json.load(file)
    return cache, targets, model["directories"]


def compiled(target):
    """How a target's C sources compile: flags, defines and include folders."""
    group = next(group for group in target["compileGroups"] if group["language"] == "C")
    return ([fragment["fragment"] for fragment in group.get("compileCommandFragments", [])],
            [define["define"] for define in group.get("defines", [])],
            [include["path"] for include in group.get("includes", [])])


def link_flags(target):
    return [fragment["fragment"] for fragment in target["link"]["commandFragments"]
            if fragment["role"] == "flags"]


shutil.rmtree(work, ignore_errors=True)
os.makedirs(os.path.dirname(query))
with open(query, "w") as file:
    json.dump({"requests": [{"kind": "codemodel", "version": 2}, {"kind": "cache", "version": 2}]},
              file)
alone_cache, alone_targets, _ = configure()
cache, targets, directories = configure(f"-DKVPROPST_SOURCE={source}")

problems = []
added = sorted(name for name in cache if name not in alone_cache and not ALLOWED_CACHE.match(name))
if added:
    problems.append(f"embedding KvPropSt added cache entries: {added}")
changed = sorted(name for name, (value, kind) in alone_cache.items()
                 if kind != "INTERNAL" and cache.get(name, (None,))[0] != value)
if changed:
    problems.append(f"embedding KvPropSt changed cache entries: {changed}")
configured = sorted(NOT_CONFIGURED & targets.keys())
if configured:
    problems.append(f"embedding KvPropSt configured {configured}")
for directory in directories:
    folder = os.path.realpath(os.path.join(parent, directory["source"]))
    inside = os.path.relpath(folder, os.path.realpath(source))
    own = not os.path.relpath(folder, os.path.realpath(parent)).startswith("..")
    if not own and inside != "." and not re.fullmatch(r"src/[a-z]+", inside):
        problems.append(f"embedding KvPropSt configured {inside}")

flags, defines, includes = compiled(targets["c_app"])
alone_flags, alone_defines, alone_includes = compiled(alone_targets["c_app"])
if flags != alone_flags or defines != alone_defines:
    problems.append(f"KvPropSt changed how the project's C program compiles: flags {flags} and "
                    f"defines {defines}, on its own {alone_flags} and {alone_defines}")
expected = alone_includes + [os.path.join(source, "include")]
if [os.path.realpath(path) for path in includes] != [os.path.realpath(path) for path in expected]:
    problems.append(f"the project's C program includes {includes}, not {expected}")
if link_flags(targets["c_app"]) != link_flags(alone_targets["c_app"]):
    problems.append(f"KvPropSt changed how the project's C program links: "
                    f"{link_flags(targets['c_app'])}, on its own "
                    f"{link_flags(alone_targets['c_app'])}")
for testfile in glob.glob(os.path.join(work, "**", "CTestTestfile.cmake"), recursive=True):
    with open(testfile) as file:
        if "add_test(" in file.read():
            problems.append(f"embedding KvPropSt added tests ({testfile})")
if problems:
    sys.exit("\n".join(problems))

run("cmake", "--build", work, "--parallel", jobs)
for program in programs:
    print(run(os.path.join(work, program)))
