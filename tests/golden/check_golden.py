#!/usr/bin/env python3
"""Checks the golden answers against this build (docs/testing.md).

  check_golden.py answers --program BIN --answers DIR --locales DIR [--part NAME]
      runs the answer program in each part's process and compares what it
      prints with DIR/PART.txt; names the first differing case and the
      fields that differ
  check_golden.py tool --tool BIN --answers DIR --locales DIR --source DIR --work DIR
      runs the commands of tool_commands.txt and compares their output,
      errors and exit statuses with DIR/tool.txt
  check_golden.py full --program BIN --locales DIR --part NAME [--case ID]
      prints the whole answers of a part (of one case) as lines of case,
      entry point, field and value: what a developer reads to see what
      changed
  check_golden.py compare --program BIN --against OTHER --locales DIR [--part NAME]
      compares the whole answers of two answer programs part by part (the
      same program linked against two builds of the library, say) and
      counts the cases and fields that differ

With KVPROPST_UPDATE_GOLDEN=1 in the environment the first two write the
answers instead (tools/update-golden.py does that). --emulator runs the
programs through a command (its words joined by "|"), for cross builds, and
--no-converters leaves out the parts and commands that need the C
library's converters, which emulated systems may lack.
"""

import argparse
import codecs
import concurrent.futures
import difflib
import itertools
import os
import shlex
import shutil
import subprocess
import sys

# A POSIX rule, so that no zone file is read: CET, daylight saving from the
# last Sunday of March at 02:00 to the last of October at 03:00.
ZONE = "CET-1CEST,M3.5.0,M10.5.0/3"

# Each part: its name (and file), the program's part, its locale variables
# and whether it needs the C library's converters (iconv), which emulated
# systems may lack (--no-converters leaves those out): the library converts
# the texts of every codeset but UTF-8, and the dates parts name date
# locales of other codesets. The system parts keep LC_TIME on the C locale
# or a test locale while LC_CTYPE carries the codeset.
PARTS = [
    ("library", "library", {"LC_ALL": "C"}, False),
    ("dates-C", "dates", {"LC_ALL": "C"}, True),
    ("dates-accents", "dates", {"LC_ALL": "test_accents.UTF-8"}, True),
    ("dates-long", "dates", {"LC_ALL": "test_long_dates.UTF-8"}, True),
    # A locale the system lacks: no formats of the user's, the catalogue's
    # template in every language.
    ("dates-missing", "dates", {"LC_ALL": "no_such_locale.UTF-8"}, True),
    ("system-ISO-8859-1", "system",
     {"LC_CTYPE": "test.ISO-8859-1", "LC_TIME": "test_accents.ISO-8859-1"}, True),
    ("system-ISO-8859-15", "system", {"LC_CTYPE": "test.ISO-8859-15", "LC_TIME": "C"}, True),
    # LC_TIME in EUC-JP, whose dates UTF-8 sessions take converted, with
    # no UTF-8 twin of the locale there.
    ("system-EUC-JP", "system", {"LC_CTYPE": "test.EUC-JP", "LC_TIME": "test.EUC-JP"}, True),
    ("system-SHIFT_JIS", "system",
     {"LC_CTYPE": "test.SHIFT_JIS", "LC_TIME": "test_accents.UTF-8"}, True),
]

# A tool command that needs the converters begins with this.
CONVERTERS = "@converters "

# The tool's commands run in this locale unless they name another.
TOOL_LOCALE = "test_accents.UTF-8"

UPDATE = os.environ.get("KVPROPST_UPDATE_GOLDEN") == "1"
REWRITE_HINT = ("If the change of behaviour is meant, name it in the commit message and in "
                "CHANGELOG.md and rewrite the answers with tools/update-golden.py "
                "(docs/testing.md); a refactor keeps them.")


def environment(locales, variables):
    """The process's environment without the user's locale and zone, and
    with LOCPATH, so that only the test locales are found."""
    env = {k: v for k, v in os.environ.items()
           if not (k.startswith("LC_") or k in ("LANG", "LANGUAGE", "TZ", "LOCPATH"))}
    env.update({"LOCPATH": locales, "TZ": ZONE})
    env.update(variables)
    return env


def check_locales(locales):
    """The locale folders the parts name: made by the test_locales fixture
    (localedef -f SHIFT_JIS fails and still makes its folder)."""
    needed = {"test_accents.UTF-8", "test_accents.ISO-8859-1", "test_long_dates.UTF-8"}
    for _, _, variables, _ in PARTS:
        needed.update(v for v in variables.values() if v != "C" and "no_such" not in v)
    missing = sorted(n for n in needed if not os.path.isdir(os.path.join(locales, n)))
    if missing:
        sys.exit(f"check_golden.py: {locales} lacks the locales {', '.join(missing)} "
                 "(the test test_locales makes them)")


def command_line(variables, words):
    shown = [f"{k}={shlex.quote(v)}" for k, v in variables.items()]
    return " ".join(shown + [shlex.quote(w) for w in words])


def parts_of(args):
    if args.part:
        for part in PARTS:
            if part[0] == args.part:
                return [part]
        sys.exit(f"check_golden.py: no part {args.part!r}; the parts: "
                 + ", ".join(p[0] for p in PARTS))
    return [p for p in PARTS if not (args.no_converters and p[3])]


def run_program(args, part, extra=()):
    _, program_part, variables, _ = part
    words = args.emulator + [args.program, program_part, *extra]
    done = subprocess.run(words, env=environment(args.locales, variables),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise RuntimeError(f"{command_line(variables, words)} exited with {done.returncode}:\n"
                           + done.stderr.decode(errors="replace"))
    return done.stdout.decode()


def parse(text):
    """Case lines in order, the inputs line, and the fields' digests."""
    cases, fields, inputs = [], {}, None
    for line in text.splitlines():
        if not line or line.startswith("#"):
            continue
        words = line.split(" ")
        if words[0] == "field":
            fields[" ".join(words[1:-1])] = words[-1]
        elif words[0] == "inputs":
            inputs = line
        else:
            cases.append((words[0], words[-1]))
    return cases, inputs, fields


def header(part):
    name, program_part, variables, _ = part
    return (f"# Golden answers, part {name}: golden_answers {program_part} with "
            f"{command_line(variables, [])} TZ={ZONE}.\n"
            "# A line a case (its id, a digest of all its answers), then a line a field\n"
            "# (entry point, field, digest over all cases). Written by tools/update-golden.py;\n"
            "# docs/testing.md says when they may be rewritten and how to read a failure.\n")


def full_lines(args, part, case):
    """The case's whole answers: (entry, field, value) a line."""
    lines = []
    for line in run_program(args, part, ["--full", "--case", case]).splitlines():
        _, entry, field, value = line.split("\t", 3)
        lines.append((entry, field, value))
    return lines


def report(args, part, stored_text, new_text):
    """What differs between the stored answers and the new ones, for a
    developer to act on; empty when nothing does."""
    name, program_part, variables, _ = part
    stored_cases, stored_inputs, stored_fields = parse(stored_text)
    new_cases, new_inputs, new_fields = parse(new_text)
    if stored_cases == new_cases and stored_inputs == new_inputs and stored_fields == new_fields:
        return ""
    out = [f"golden answers differ in part {name} "
           f"({command_line(variables, [])} TZ={ZONE}):"]
    if stored_inputs != new_inputs:
        out.append("  the cases' inputs differ from those of the stored answers: the answer "
                   "program makes other inputs (a change of tests/golden, which rewrites "
                   "the answers without a change of behaviour)")
    stored_ids = [c for c, _ in stored_cases]
    new_ids = [c for c, _ in new_cases]
    if stored_ids != new_ids:
        gone = sorted(set(stored_ids) - set(new_ids))
        added = sorted(set(new_ids) - set(stored_ids))
        out.append(f"  cases: {len(stored_ids)} stored, {len(new_ids)} now"
                   + (f"; gone: {' '.join(gone[:10])}" if gone else "")
                   + (f"; new: {' '.join(added[:10])}" if added else ""))
    stored_by_id = dict(stored_cases)
    differing = [c for c, d in new_cases if c in stored_by_id and stored_by_id[c] != d]
    changed = sorted(k for k in set(stored_fields) | set(new_fields)
                     if stored_fields.get(k) != new_fields.get(k))
    out.append(f"  {len(differing)} of {len(new_cases)} cases differ"
               + (f"; the first: {differing[0]}" if differing else ""))
    if changed:
        shown = ", ".join(changed[:24]) + (f" and {len(changed) - 24} more"
                                           if len(changed) > 24 else "")
        out.append(f"  fields that differ in some case (entry point and field): {shown}")
    if differing:
        case = differing[0]
        changed_set = set(changed)
        lines = []
        for entry, field, value in full_lines(args, part, case):
            group, _, rest = field.rpartition(":")
            if f"{entry} {rest}" in changed_set and (
                    not group or f"{entry} {group}:*" in changed_set):
                lines.append(f"    {case} {entry} {field}: now {value}")
        if lines:
            out.append(f"  in {case}, the values now of those fields (the stored answers keep "
                       "digests, not values: run the command below on the build the answers "
                       "were made with to see the stored ones):")
            out.extend(lines[:30])
            if len(lines) > 30:
                out.append(f"    ... and {len(lines) - 30} more")
        full = [sys.executable, os.path.abspath(__file__), "full", "--program", args.program,
                "--locales", args.locales, "--part", name, "--case", case]
        out.append("  every answer of the case: " + command_line({}, full))
    out.append("  " + REWRITE_HINT)
    return "\n".join(out) + "\n"


def check_answers(args):
    check_locales(args.locales)
    parts = parts_of(args)
    jobs = max(1, len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity")
               else os.cpu_count() or 1)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        outputs = list(pool.map(lambda p: run_program(args, p), parts))
    failed = False
    for part, text in zip(parts, outputs):
        path = os.path.join(args.answers, part[0] + ".txt")
        if UPDATE:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(header(part) + text)
            print(f"wrote {path}")
            continue
        if not os.path.exists(path):
            print(f"{path} is missing: tools/update-golden.py writes it")
            failed = True
            continue
        with open(path, encoding="utf-8") as f:
            stored = f.read()
        message = report(args, part, stored, text)
        if message:
            print(message)
            failed = True
        else:
            cases = len(parse(text)[0])
            print(f"part {part[0]}: the answers of {cases} cases are as stored")
    return 1 if failed else 0


# Python's names of the test locales' codesets, to show output in the
# characters it means.
CODECS = {"ISO-8859-1": "latin-1", "ISO-8859-15": "iso8859_15", "CP1252": "cp1252",
          "EUC-JP": "euc_jp", "SHIFT_JIS": "shift_jis"}


def codec_of(locale):
    codeset = locale.rpartition(".")[2] if "." in locale else ""
    return CODECS.get(codeset, "utf-8")


def show(data, codec):
    """Output bytes as text lines: the characters of the locale's codeset
    as they are, every other byte and control character (but the tab) as
    \\xHH, backslash doubled."""
    out = []
    text = data.decode(codec, errors="surrogateescape")
    for ch in text:
        code = ord(ch)
        if 0xDC80 <= code <= 0xDCFF:
            out.append(f"\\x{code - 0xDC00:02x}")
        elif ch == "\\":
            out.append("\\\\")
        elif (code < 0x20 and ch not in "\t\n") or code == 0x7F:
            out.append(f"\\x{code:02x}")
        else:
            out.append(ch)
    lines = "".join(out).split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    else:
        lines.append("[no line end]")
    return lines


def tool_answers(args):
    """Each command of tool_commands.txt and what it gave, headed by its
    command line."""
    commands = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tool_commands.txt")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    os.symlink(os.path.abspath(args.source), os.path.join(args.work, "SOURCE"))
    answers = []
    with open(commands, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f]
    for line in lines:
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("@file "):
            _, name, text = line.split(" ", 2)
            with open(os.path.join(args.work, name), "wb") as out:
                out.write(codecs.escape_decode(text.encode("utf-8"))[0] + b"\n")
            continue
        if line.startswith("@hex "):
            name = line.split(" ", 1)[1]
            with open(os.path.join(args.work, name), "rb") as f:
                data = f.read()
            answers.append(f"$ {line}\n" + "\n".join(
                data[i:i + 32].hex() for i in range(0, len(data), 32)) + "\n")
            continue
        shown = line
        if line.startswith(CONVERTERS):
            if args.no_converters:
                continue
            line = line[len(CONVERTERS):]
        words = shlex.split(line)
        variables = {"LC_ALL": TOOL_LOCALE}
        while words and "=" in words[0]:
            key, value = words.pop(0).split("=", 1)
            variables[key] = value
        stdin = subprocess.DEVNULL
        if "<" in words:
            at = words.index("<")
            stdin = open(os.path.join(args.work, words[at + 1]), "rb")
            words = words[:at]
        if words[0] != "kvpropst":
            sys.exit(f"tool_commands.txt: a command runs kvpropst, not {words[0]!r}: {line}")
        done = subprocess.run(args.emulator + [args.tool] + words[1:], cwd=args.work,
                              env=environment(args.locales, variables), stdin=stdin,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if stdin is not subprocess.DEVNULL:
            stdin.close()
        codec = codec_of(variables["LC_ALL"])
        answer = [f"$ {shown}"] + show(done.stdout, codec)
        answer += ["[stderr] " + e for e in show(done.stderr, codec)] if done.stderr else []
        answer.append(f"[exit {done.returncode}]")
        answers.append("\n".join(answer) + "\n")
    return answers


def split_answers(text):
    answers, current = [], []
    for line in text.splitlines(keepends=True):
        if line.startswith("#") and not current:
            continue
        if line.startswith("$ ") and current:
            answers.append("".join(current))
            current = []
        current.append(line)
    if current:
        answers.append("".join(current))
    return answers


def check_tool(args):
    check_locales(args.locales)
    new = tool_answers(args)
    path = os.path.join(args.answers, "tool.txt")
    head = ("# Golden answers of the kvpropst tool: each command of "
            "tests/golden/tool_commands.txt,\n"
            "# run in the build's tests/golden/tool-work with "
            f"LC_ALL={TOOL_LOCALE} (unless the\n"
            f"# command sets it) and TZ={ZONE}, and its output, standard\n"
            "# error and exit status. Written by tools/update-golden.py (docs/testing.md).\n")
    if UPDATE:
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(head + "".join(new))
        print(f"wrote {path}")
        return 0
    if not os.path.exists(path):
        print(f"{path} is missing: tools/update-golden.py writes it")
        return 1
    with open(path, encoding="utf-8") as f:
        stored = [a for a in split_answers(f.read())
                  if not (args.no_converters and a.startswith("$ " + CONVERTERS))]
    differing = [i for i in range(max(len(stored), len(new)))
                 if i >= len(stored) or i >= len(new) or stored[i] != new[i]]
    if not differing:
        print(f"tool: the answers of {len(new)} commands are as stored")
        return 0
    print(f"golden answers of the tool differ: {len(differing)} of {len(new)} commands "
          f"({len(stored)} stored)")
    first = differing[0]
    if first < len(stored) and first < len(new):
        print("  the first, stored (-) and now (+):")
        diff = difflib.unified_diff(stored[first].splitlines(), new[first].splitlines(),
                                    "stored", "now", lineterm="", n=2)
        print("\n".join("    " + d for d in list(diff)[:60]))
    else:
        print(f"  the commands differ from answer {first + 1} on")
    print("  " + REWRITE_HINT)
    return 1


def compare(args):
    """The whole answers of two programs, line by line, without holding them."""
    check_locales(args.locales)
    differ = False
    for part in parts_of(args):
        name, program_part, variables, _ = part
        runs = [subprocess.Popen(args.emulator + [program, program_part, "--full"],
                                 env=environment(args.locales, variables),
                                 stdout=subprocess.PIPE)
                for program in (args.program, args.against)]
        cases, differing, fields = set(), [], {}
        for a, b in itertools.zip_longest(runs[0].stdout, runs[1].stdout):
            if a is None or b is None:
                print(f"{name}: the answers of {args.against if a is None else args.program} "
                      "end first")
                differ = True
                break
            case, entry, field, _ = a.decode(errors="surrogateescape").split("\t", 3)
            cases.add(case)
            if a == b:
                continue
            other = b.decode(errors="surrogateescape").split("\t", 3)
            if other[:3] != [case, entry, field]:
                print(f"{name}: the answers are not of the same cases and fields from "
                      f"{case} {entry} {field} on")
                differ = True
                break
            if not differing or differing[-1] != case:
                differing.append(case)
            key = f"{entry} {field.rpartition(':')[2]}"
            fields[key] = fields.get(key, 0) + 1
        for run in runs:
            if differ:
                run.kill() # read no further
            run.stdout.close()
            if run.wait() != 0 and not differ:
                raise RuntimeError(f"{run.args[0]} exited with {run.returncode}")
        differ = differ or bool(differing)
        print(f"{name}: {len(differing)} of {len(cases)} cases differ"
              + (f" ({' '.join(differing[:8])}{' ...' if len(differing) > 8 else ''})"
                 if differing else ""))
        for key, count in sorted(fields.items()):
            print(f"  {key}: {count} answers")
    return 1 if differ else 0


def show_full(args):
    check_locales(args.locales)
    extra = ["--full"] + (["--case", args.case] if args.case else [])
    if not args.part:
        sys.exit("check_golden.py: full needs --part")
    sys.stdout.write(run_program(args, parts_of(args)[0], extra))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("what", choices=["answers", "tool", "full", "compare"])
    parser.add_argument("--program")
    parser.add_argument("--against")
    parser.add_argument("--tool")
    parser.add_argument("--answers")
    parser.add_argument("--locales", required=True)
    parser.add_argument("--source")
    parser.add_argument("--work")
    parser.add_argument("--part")
    parser.add_argument("--case")
    parser.add_argument("--emulator", default="")
    parser.add_argument("--no-converters", action="store_true",
                        help="leave out what needs the C library's converters")
    args = parser.parse_args()
    args.emulator = [w for w in args.emulator.split("|") if w]
    args.locales = os.path.abspath(args.locales)
    try:
        if args.what == "answers":
            return check_answers(args)
        if args.what == "tool":
            return check_tool(args)
        if args.what == "compare":
            return compare(args)
        return show_full(args)
    except RuntimeError as error:
        print(error, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
