#!/usr/bin/env python3
"""Installs the build into a fresh prefix and uses the installed tree as a
user does. On POSIX: the installed tool runs with no library search path,
also after the tree is moved, and programs build against the moved tree
(C and C++ through the CMake package, C through pkg-config) and run. On
Windows (an EMULATOR given): the files the README names are there, and the
installed tool and a C program linked with the import library run beside
the DLL.

    install_test.py KEY=VALUE... [-- EMULATOR...]

The keys: build (the build tree), work, generator, config, cc, sanitize,
tool (ON when the tool is built), version, and the install folders bindir,
libdir, includedir and docdir.
"""

import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONSUMER = os.path.join(os.path.dirname(HERE), "support", "consumer.c")

arguments = sys.argv[1:] + ["--"]
at = arguments.index("--")
given = dict(argument.split("=", 1) for argument in arguments[:at])
emulator = arguments[at + 1:-1]
work, version = given["work"], given["version"]
bindir, libdir, includedir = given["bindir"], given["libdir"], given["includedir"]
tool = given["tool"].upper() in ("1", "ON", "TRUE", "YES", "Y")
sanitize = given["sanitize"].upper() in ("1", "ON", "TRUE", "YES", "Y")


def run(*command, environment=None):
    """Runs a command as a user would, with no library search path from the
    environment; fails the test when it fails, and returns its output."""
    env = dict(os.environ, **(environment or {}))
    env.pop("LD_LIBRARY_PATH", None)
    done = subprocess.run(list(command), capture_output=True, text=True, env=env)
    if done.returncode != 0:
        sys.exit(f"failed ({done.returncode}): {' '.join(command)}\n{done.stdout}\n{done.stderr}")
    return done.stdout


def expect_files(root, files):
    for name in files:
        if not os.path.exists(os.path.join(root, name)):
            sys.exit(f"not installed: {root}/{name}")


def expect_version(program):
    output = run(*emulator, program, "--version")
    if version not in output:
        sys.exit(f"{program} --version does not give {version}:\n{output}")


shutil.rmtree(work, ignore_errors=True)
prefix = os.path.join(work, "prefix")
config = ["--config", given["config"]] if given["config"] else []
run("cmake", "--install", given["build"], "--prefix", prefix, *config)
common = [f"{includedir}/kvpropst.h", f"{includedir}/kvpropst.hpp",
          f"{libdir}/cmake/KvPropSt/KvPropStConfig.cmake", f"{libdir}/pkgconfig/kvpropst.pc",
          f"{given['docdir']}/LICENSE"]

if emulator:
    expect_files(prefix, common + [f"{bindir}/KvPropSt.dll", f"{libdir}/KvPropSt.dll.a",
                                   f"{libdir}/KvPropSt.lib", f"{libdir}/KvPropSt.def"]
                 + ([f"{bindir}/kvpropst.exe"] if tool else []))
    if tool:
        expect_version(f"{prefix}/{bindir}/kvpropst.exe")
    program = f"{prefix}/{bindir}/consumer.exe"
    run(given["cc"], "-std=c11", "-Wall", "-Werror", CONSUMER, "-o", program,
        f"-I{prefix}/{includedir}", f"-L{prefix}/{libdir}", "-lKvPropSt")
    print(f"import-library consumer: {run(*emulator, program)}")
    sys.exit(0)

expect_files(prefix, common + [f"{libdir}/libKvPropSt.so", f"{libdir}/libKvPropSt.so.1"]
             + ([f"{bindir}/kvpropst"] if tool else []))
if shutil.which("readelf"):
    dynamic = run("readelf", "-d", f"{prefix}/{libdir}/libKvPropSt.so.1")
    if not re.search(r"SONAME[^\n]*libKvPropSt\.so\.1\]", dynamic):
        sys.exit(f"no versioned SONAME:\n{dynamic}")
    # Only a run path relative to the tool: one into the build tree would
    # let the checks below pass on the build's library.
    if tool:
        dynamic = run("readelf", "-d", f"{prefix}/{bindir}/kvpropst")
        paths = re.findall(r"R(?:UN)?PATH[^\n]*", dynamic)
        if len(paths) != 1 or not re.fullmatch(r"RUNPATH[^\n]*\[\$ORIGIN/[^]:]*\]", paths[0]):
            sys.exit(f"the installed tool's run path is not relative to it: {paths}")

# pkg-config names the prefix in plain paths.
flags = run("pkg-config", "--cflags", "--libs", "kvpropst",
            environment={"PKG_CONFIG_PATH": f"{prefix}/{libdir}/pkgconfig"}).strip()
if flags != f"-I{prefix}/{includedir} -L{prefix}/{libdir} -lKvPropSt":
    sys.exit(f"pkg-config gives the flags '{flags}' for {prefix}")

# The installed tool, then the same tree moved elsewhere.
moved = os.path.join(work, "moved")
if tool:
    expect_version(f"{prefix}/{bindir}/kvpropst")
os.rename(prefix, moved)
if tool:
    expect_version(f"{moved}/{bindir}/kvpropst")
    run(f"{moved}/{bindir}/kvpropst", "demo")

# A sanitized library needs its runtime linked into the program.
extra = ["-fsanitize=address,undefined"] if sanitize else []

# The CMake package, with no language level set by the consumer.
for language in ("c", "cpp"):
    tree = os.path.join(work, f"{language}-consumer")
    run("cmake", "-S", os.path.join(HERE, language), "-B", tree, "-G", given["generator"],
        f"-DCMAKE_PREFIX_PATH={moved}", f"-DCMAKE_BUILD_TYPE={given['config']}",
        f"-DCMAKE_EXE_LINKER_FLAGS={' '.join(extra)}")
    run("cmake", "--build", tree)
    print(f"find_package consumer ({language}): {run(os.path.join(tree, 'consumer'))}")

# pkg-config of the moved tree, which --define-prefix finds from the file's
# place, with the run path taken from it.
moved_pc = {"PKG_CONFIG_PATH": f"{moved}/{libdir}/pkgconfig"}
flags = run("pkg-config", "--define-prefix", "--cflags", "--libs", "kvpropst",
            environment=moved_pc).split()
found = run("pkg-config", "--define-prefix", "--variable=libdir", "kvpropst",
            environment=moved_pc).strip()
if found != f"{moved}/{libdir}":
    sys.exit(f"pkg-config gives the library folder {found}, not {moved}/{libdir}")
program = os.path.join(work, "pc-consumer")
run(given["cc"], "-std=c11", "-Wall", "-Werror", CONSUMER, "-o", program, *flags,
    f"-Wl,-rpath,{found}", *extra)
print(f"pkg-config consumer: {run(program)}")
