#!/usr/bin/env python3
"""kvpropst in locales of other codesets than UTF-8, made with localedef into
WORK: the table format and messages come in the locale's codeset, each
character the codeset lacks as its escape, and are otherwise the texts of a
UTF-8 locale; JSON, CSV and the batch are the same bytes in every locale.

    encodings.py TOOL WORK
"""

import os
import re
import subprocess
import sys

tool, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
locales = os.path.join(work, "locales")
os.makedirs(locales, exist_ok=True)
os.chdir(work)
failures = []

# Each: the charmap localedef takes, Python's codec of it.
CODESETS = [("ISO-8859-1", "iso-8859-1"), ("ISO-8859-15", "iso-8859-15"),
            ("EUC-JP", "euc_jp"), ("SHIFT_JIS", "shift_jis"), ("KOI8-R", "koi8_r"),
            ("GB18030", "gb18030")]


def make_locale(source, charmap, name):
    # Shift_JIS, whose trail bytes include ASCII's, makes localedef exit 1
    # although it writes the locale: the folder tells.
    subprocess.run(["localedef", "--no-warnings=ascii", "-i", source, "-f", charmap,
                    os.path.join(locales, name)], capture_output=True)
    if not os.path.isdir(os.path.join(locales, name)):
        sys.exit(f"localedef -i {source} -f {charmap} made no locale {name}")


for charmap, _ in CODESETS:
    make_locale("C", charmap, f"test.{charmap}")
make_locale("ja_JP", "UTF-8", "ja_JP.UTF-8")

with open("owner.json", "w", encoding="utf-8") as file:
    file.write('{"shotRecord": {"ShotTime": 1700000000, "OwnerName": "<\u00e9\u20ac\u0152'
               '\u64ae\u0416\U0001f600>"}, "modelName": "Kx"}')
with open("request.ndjson", "w", encoding="utf-8") as file:
    file.write('{"kind": "build", "input": {"shotRecord": {"OwnerName": "\u00e9\u64ae"}, '
               '"modelName": "Kx"}}\n')
with open("unknown.json", "w", encoding="utf-8") as file:
    file.write('{"Modalit\u00e0\u64ae": 1}')


def run(locale, args):
    environment = dict(os.environ, LOCPATH=locales, LC_ALL=locale, TZ="UTC")
    environment.pop("LANGUAGE", None)
    result = subprocess.run([tool] + args, capture_output=True, env=environment, timeout=60)
    return result.returncode, result.stdout, result.stderr


ESCAPE = re.compile(r"\\u([0-9a-f]{4})|\\U([0-9a-f]{8})")


def unescaped(text, codec, what):
    """The text with each character escape undone, each checked to stand for a
    character the codec lacks."""
    def undo(match):
        character = chr(int(match.group(1) or match.group(2), 16))
        try:
            character.encode(codec)
            failures.append(f"{what}: {match.group(0)} escapes a character {codec} holds")
        except UnicodeEncodeError:
            pass
        return character
    return ESCAPE.sub(undo, text)


def columns(text):
    """The lines without their alignment, which escapes widen."""
    return [re.sub(" {2,}", "  ", line) for line in text.splitlines()]


tables = [["demo"], ["demo", "--language", "ja", "--date-locale", "ja_JP.UTF-8"],
          ["build", "owner.json", "--language", "en"]]
utf8_outputs = [["demo", "--format", "json"], ["demo", "--language", "ja", "--format", "csv"],
                ["build", "owner.json", "--format", "csv"], ["batch", "request.ndjson"]]
reference = {}
for args in tables + utf8_outputs:
    status, out, err = run("C.UTF-8", args)
    if status != 0:
        sys.exit(f"{' '.join(args)} in C.UTF-8: status {status}\n{err.decode()}")
    reference[tuple(args)] = out
status, _, message = run("C.UTF-8", ["shooting", "--json", "unknown.json"])
if status != 1 or "\u00e0\u64ae".encode() not in message:
    sys.exit(f"the message in C.UTF-8: status {status}, {message!r}")

for charmap, codec in CODESETS:
    locale = f"test.{charmap}"
    for args in tables:
        what = f"{' '.join(args)} in {charmap}"
        status, out, err = run(locale, args)
        try:
            text = out.decode(codec)
        except UnicodeDecodeError as error:
            failures.append(f"{what}: no {codec} text ({error})")
            continue
        expected = reference[tuple(args)].decode("utf-8")
        if status != 0 or "\\x" in text:
            failures.append(f"{what}: status {status}, {err!r}, output {text[:200]!r}")
        elif columns(unescaped(text, codec, what)) != columns(expected):
            failures.append(f"{what} differs from C.UTF-8's:\n{text}")
    for args in utf8_outputs:
        status, out, _ = run(locale, args)
        if status != 0 or out != reference[tuple(args)]:
            failures.append(f"{' '.join(args)} in {charmap} is not C.UTF-8's UTF-8:\n{out[:300]!r}")
    status, _, err = run(locale, ["shooting", "--json", "unknown.json"])
    shown = unescaped(err.decode(codec, "replace"), codec, f"the message in {charmap}")
    if status != 1 or 'unknown field "Modalit\u00e0\u64ae"' not in shown:
        failures.append(f"the message in {charmap}: status {status}, {err!r}")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
print(f"encodings: {len(CODESETS)} codesets, {len(failures)} failures")
sys.exit(1 if failures else 0)
