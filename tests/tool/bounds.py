#!/usr/bin/env python3
"""kvpropst on inputs built to cost much: deep nesting, NUL bytes, long
lines on many threads. Each run must end within its time with the error it
names, and, where MEMORY is on (not under a sanitizer or an emulator), within
its peak resident memory, which os.wait4 reports for that run alone. A
child's peak counts the most this script held before it forked, so the
inputs go through files, written in pieces.

    bounds.py TOOL WORK MEMORY [EMULATOR...]
"""

import os
import subprocess
import sys
import threading
import time

tool, work, memory = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3] == "ON"
emulator = sys.argv[4:]
os.makedirs(work, exist_ok=True)
os.chdir(work)
failures = []

MIB = 1024 * 1024
# Sanitizers and emulators run the tool several times slower: the time
# bounds stand for the native tool, which the old readers exceeded a
# hundredfold.
slowdown = 1 if memory else 6


def run(args, stdin, seconds):
    """The tool's exit status, output, error, peak memory (bytes) and time."""
    started = time.monotonic()
    with open(stdin or os.devnull, "rb") as source:
        process = subprocess.Popen(emulator + [tool] + args, stdin=source,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, err = [], []
    readers = [threading.Thread(target=lambda: out.append(process.stdout.read())),
               threading.Thread(target=lambda: err.append(process.stderr.read()))]
    for reader in readers:
        reader.start()
    timer = threading.Timer(seconds * slowdown, process.kill)
    timer.start()
    _, status, usage = os.wait4(process.pid, 0)
    timer.cancel()
    process.returncode = os.waitstatus_to_exitcode(status)
    for reader in readers:
        reader.join()
    return (process.returncode, out[0], err[0].decode("utf-8", "replace"), usage.ru_maxrss * 1024,
            time.monotonic() - started)


def check(what, args, stdin=None, status=1, error=None, output=None, most_memory=None,
          seconds=20):
    rc, out, err, peak, took = run(args, stdin, seconds)
    problems = []
    if rc != status:
        problems.append(f"exit status {rc}, expected {status}")
    if error is not None and error not in err:
        problems.append(f"standard error lacks {error!r}")
    if output is not None and output not in out:
        problems.append(f"output lacks {output!r}")
    if memory and most_memory is not None and peak > most_memory:
        problems.append(f"peak memory {peak // MIB} MiB, at most {most_memory // MIB} MiB")
    if problems:
        failures.append(f"{what}: {'; '.join(problems)}\n  stderr: {err[:300]}"
                        f"\n  stdout: {out[:300]!r}")
    print(f"{what}: {peak // MIB} MiB, {took:.2f} s")


def write(name, *pieces):
    with open(name, "wb") as file:
        for piece in pieces:
            file.write(piece)
    return name


# Nesting: the readers kept a path for each open container, which cost the
# square of the depth; past 64 levels the text is refused where the level
# opens (JSON 65 deep names the 65th bracket).
deep = "nested more than 64 levels deep"
check("batch line of 100 000 '['", ["batch", "--jobs", "1"],
      write("deep.ndjson", b"[" * 100_000 + b"\n"),
      output=b'{"line":1,"error":"column 65: malformed JSON: ' + deep.encode() + b'"}',
      most_memory=32 * MIB)
write("deep.json", b"[" * 40_000)
check("shooting --json of 40 000 '['", ["shooting", "--json", "deep.json"],
      error=f"deep.json:1:65: malformed JSON: {deep}", most_memory=32 * MIB)
write("deep_objects.json", b'{\n"a":' * 70, b"1", b"}" * 70)
check("objects 70 deep", ["build", "deep_objects.json"],
      error=f"deep_objects.json:65:5: malformed JSON: {deep}")
# 64 levels are taken: the record's own error follows.
write("deep_64.json", b"[" * 64 + b"]" * 64)
check("lists 64 deep", ["shooting", "--json", "deep_64.json"], error="expected an object")
# A repeated key sends the text through the reader that follows every
# path: with long keys 60 levels deep and a long list inside, its cost must
# still grow with the text alone.
zeros = b"0," * 999_999 + b"0"
member = b'{"' + b"k" * 100_000 + b'":'
write("repeated.json", *[member] * 60, b"[", zeros, b"]", b"}" * 59, b',"a":1,"a":2}')
check("repeated key under long keys, 60 deep", ["build", "repeated.json"],
      error='duplicate key "a"', most_memory=160 * MIB, seconds=10)
# Locating an unknown field walks the text the same way.
write("located.json", b'{"CustomFunc": ', b"[" * 60, zeros, b"]" * 60, b', "Bep": 1}')
check("unknown field after a long list, 60 deep", ["shooting", "--json", "located.json"],
      error='located.json:1: unknown field "Bep"', most_memory=160 * MIB, seconds=10)
del zeros, member

# A NUL ends nothing: the text holding it is malformed, named by its place.
check("NUL in a batch line", ["batch"],
      write("nul.ndjson", b'{"kind":"image","input":{"FileSize":2048}}\0garbage{{{\n'),
      output=b'{"line":1,"error":"column 43: malformed JSON: a NUL byte"}')
check("NUL after a shooting description", ["shooting", "--json", "-"],
      write("nul_after.json", b'{"ModelName":"x"}\0garbage'),
      error="standard input:1:18: malformed JSON: a NUL byte")
check("NUL on a later line", ["shooting", "--json", "nul_later.json"],
      write("nul_later.json", b'{\n  "Beep": 1\0\n}'),
      error="nul_later.json:2:12: malformed JSON: a NUL byte")
check("NUL inside a text", ["shooting", "--json", "nul_text.json"],
      write("nul_text.json", b'{"ModelName": "a\0b"}'),
      error="nul_text.json:1:17: malformed JSON: a NUL byte")

# Long batch lines on many threads: the text between reader, workers and
# writer is bounded whatever --jobs is (each worker used to keep the last
# line it answered, and under glibc its parser's buffers).
pad = b" " * (4 * MIB - 40)
line = b'{"kind":"image","input":{}' + pad + b"}\n"
write("long_lines.ndjson", *[line] * 32)
del pad, line
for jobs in ("1", "32"):
    check(f"32 lines of 4 MiB, --jobs {jobs}", ["batch", "--jobs", jobs], "long_lines.ndjson",
          status=0, output=b'{"line":32,"table":"image"', most_memory=128 * MIB)
for name in ("repeated.json", "located.json", "long_lines.ndjson"):
    os.remove(name)

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
