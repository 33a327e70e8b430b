"""One run of kvpropst and what it must have done (tool_test.py's cases).

check(TOOL, WORK, SOURCE, ARGS, checks...) runs TOOL (a command: the
emulator's words, then the tool) with ARGS in WORK, made empty first, and
returns what went wrong, or None. The checks:
  exit=N             the exit status (default 0); on success standard error
                     is empty, on failure standard output is, and standard
                     error one line "kvpropst: ..."
  golden=FILE        standard output equals the file, with the source
                     tree's folder (SOURCE) as SOURCE/
  output=REGEX       standard output matches (re.search, . matches a line end)
  error=REGEX        standard error matches
  input=FILE         standard input
  json=TEXT          written to description.json first, for ARGS to read
  prepare=ARGS       a run that must succeed first
  locale=NAME        LC_ALL of the runs (default C.UTF-8)
  round_trip=image|shooting  ARGS writes rec.bin (--record-out); reading it
                     back must give the same output
  record_golden=FILE with round_trip: rec.bin equals the file byte for
                     byte (records are little-endian on every host)
  keep=FILE          a file there before that must stay unchanged
  existing=FILE      a file there before, for the run to replace
  read_only=FILE     a file there before with mode 444 that must stay
  absent=FILE        a file that must not exist after the run
Standard output never holds a control character but line ends and tabs,
nor (in a UTF-8 locale) a bidirectional control, and no temporary file may
be left behind. KVPROPST_UPDATE_GOLDEN=1 in the environment writes the
golden files instead of comparing.
"""

import glob
import os
import re
import shutil
import stat
import subprocess

# C0 but tab, line feed and carriage return, and DEL.
C0_DEL = rb"[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]"
# U+202A to U+202E and U+2066 to U+2069 in UTF-8.
BIDI = re.compile(rb"\xe2\x80[\xaa-\xae]|\xe2\x81[\xa6-\xa9]")


def run(tool, work, args, locale, stdin=None):
    """Exit status, standard output and error (line ends as on POSIX)."""
    environment = dict(os.environ, TZ="UTC", LC_ALL=locale, WINEDEBUG="-all")
    with open(stdin or os.devnull, "rb") as source:
        done = subprocess.run(tool + args, cwd=work, stdin=source, capture_output=True,
                              env=environment, timeout=300)
    return (done.returncode, done.stdout.replace(b"\r\n", b"\n"),
            done.stderr.replace(b"\r\n", b"\n"))


def shown(data):
    return data.decode("utf-8", "backslashreplace")


def compare_golden(actual, golden, work):
    if os.environ.get("KVPROPST_UPDATE_GOLDEN") == "1":
        with open(golden, "wb") as file:
            file.write(actual)
    with open(golden, "rb") as file:
        if file.read() == actual:
            return None
    with open(os.path.join(work, "actual"), "wb") as file:
        file.write(actual)
    return f"output differs from {golden}; actual output in {work}/actual"


def reread_args(args, kind):
    """The command that reads rec.bin back: the options around the input
    file apply to the reading too."""
    at = args.index("--record-out")
    before = [arg for arg in args[:at] if arg.startswith("--") and arg != "--json"]
    after = [arg for arg in args[at + 2:] if arg != "--json"]
    return [kind, "rec.bin"] + before + after


def check(tool, work, source, args, exit=0, golden=None, output=None, error=None, input=None,
          json=None, prepare=None, locale="C.UTF-8", round_trip=None, record_golden=None,
          keep=None, existing=None, read_only=None, absent=None):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if json is not None:
        with open(os.path.join(work, "description.json"), "w", encoding="utf-8") as file:
            file.write(json)
    if prepare:
        status, _, err = run(tool, work, prepare, locale)
        if status != 0:
            return f"the preparing run failed ({status}):\n{shown(err)}"
    for name, text in ((keep, "unchanged"), (existing, "old"), (read_only, "unchanged")):
        if name:
            with open(os.path.join(work, name), "w") as file:
                file.write(text)
    if read_only:
        os.chmod(os.path.join(work, read_only), stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)

    status, out, err = run(tool, work, args, locale, input)
    streams = f"\nstdout:\n{shown(out)}\nstderr:\n{shown(err)}"
    if status != exit:
        return f"exit status {status}, expected {exit}{streams}"
    if exit == 0 and err:
        return f"unexpected standard error:\n{shown(err)}"
    if exit != 0:
        if out:
            return f"standard output on failure:\n{shown(out)}"
        if not re.fullmatch(rb"kvpropst: [^\n]+\n", err):
            return f"expected one line on standard error, got:\n{shown(err)}"
        if error and not re.search(error, shown(err), re.DOTALL):
            return f"standard error does not match '{error}':\n{shown(err)}"

    if golden:
        # File names the tool echoes name the source tree wherever it stands.
        problem = compare_golden(out.replace(source.encode() + b"/", b"SOURCE/"), golden, work)
        if problem:
            return problem

    # C1 as the locale's codeset writes it (JSON output is UTF-8 in every
    # locale).
    single_byte = "ISO-8859" in locale or "CP1252" in locale
    if "ISO-8859" in locale and "--format json" not in " ".join(args):
        control = C0_DEL[:-1] + rb"\x80-\x9f]"
    else:
        control = C0_DEL + rb"|\xc2[\x80-\x9f]"
    if re.search(control, out) or (not single_byte and BIDI.search(out)):
        with open(os.path.join(work, "actual"), "wb") as file:
            file.write(out)
        return f"a control character on standard output; output in {work}/actual"
    if output and not re.search(output, shown(out), re.DOTALL):
        return f"standard output does not match '{output}':\n{shown(out)}"

    if round_trip:
        record = os.path.join(work, "rec.bin")
        print(f"record of {os.path.getsize(record)} bytes")
        if record_golden:
            if os.environ.get("KVPROPST_UPDATE_GOLDEN") == "1":
                shutil.copyfile(record, record_golden)
            with open(record, "rb") as made, open(record_golden, "rb") as stored:
                if made.read() != stored.read():
                    return f"rec.bin differs from {record_golden}"
        status, again, again_err = run(tool, work, reread_args(args, round_trip), locale)
        if status != 0 or again != out:
            return (f"reading rec.bin back differs (status {status}):\n{shown(again_err)}\n"
                    f"first:\n{shown(out)}\nback:\n{shown(again)}")

    for name in (keep, read_only):
        if name:
            with open(os.path.join(work, name), "rb") as file:
                if file.read() != b"unchanged":
                    return f"{name} was changed"
    if existing:
        with open(os.path.join(work, existing), "rb") as file:
            if file.read() == b"old":
                return f"{existing} was not replaced"
    if absent and os.path.exists(os.path.join(work, absent)):
        return f"the run made {absent}"
    leftovers = glob.glob(os.path.join(work, "*.kvpropst-*"))
    if leftovers:
        return f"temporary files left behind: {leftovers}"
    return None
