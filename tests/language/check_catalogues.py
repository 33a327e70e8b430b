#!/usr/bin/env python3
"""The catalogue check: every language's catalogue against the reference,
as the catalogue generator (cmake/generate_catalogues.py) read them into
its data file. The same ids, no empty text, and in every text the same conversion
specifications in the same order: a template with another conversion would
make the display read an argument it was never given, one in another order
would put the numbers in the wrong places. The date templates are the
exception: strftime reads its fields from a struct tm, so each language
writes day, month and year in its own order. Then the texts that the
display puts into buffers of its own must fit them in UTF-8, the encoding
that takes the most bytes, and the self-labelled texts must keep the
columns of their values. Last, every text must fit the language's Windows
code page and each POSIX codeset of its locales: every character in each,
on POSIX in no more bytes than in UTF-8 (the library gives '?' for one
that takes more), with the buffers and columns kept in their bytes too.
The code pages are measured by Python's codecs of them, the codesets by
the C library's iconv, which converts the texts on POSIX.

  check_catalogues.py DATA
"""

import functools
import json
import re
import subprocess
import sys
import unicodedata
from dataclasses import dataclass
from pathlib import Path

# printf's and strftime's conversions alike: flags, width and precision,
# length or E/O modifiers, then the conversion character.
CONVERSION = re.compile(r"%[^A-Za-z%;]*[hlLqjztEO]*[A-Za-z%]")

# The strftime templates: their conversions may come in any order, and the
# year in four digits (%Y) where the reference has two (%y).
DATE_TEMPLATES = {5600}

# The display's own buffers: id, bytes with the zero, and the most bytes
# that filling in the conversions adds. 5100 and 5200 are loaded into 16
# bytes; 1058 is printed into 32 with seconds of up to five digits and one
# digit of tenths, 1059 with a frame rate of up to five digits; 5600 is
# printed into 64 with five numbers of two digits and a year of up to four
# (the shooting time's years, 1969 to 2038, in %Y). Every template is
# loaded into 64 bytes first.
BUFFERS = {5100: (16, 0), 5200: (16, 0), 1058: (32, 6), 1059: (32, 5), 5600: (64, 14)}
TEMPLATE_BUFFER = 64


@dataclass(frozen=True)
class Column:
    at: int
    exact: bool  # else: at the latest


# Where the values of self-labelled texts begin, in columns. The level
# words of the picture parameters follow the label and its blanks at 24;
# the numbers of the movie rows at 22 and 26, or earlier where the label
# takes more bytes in UTF-8 than the buffer leaves it.
COLUMNS = {id: Column(24, True) for id in (3301, 3302, 3303, 3400, 3401, 3402, 3500, 3501, 3502)}
COLUMNS.update({1058: Column(22, False), 1059: Column(26, False)})


@dataclass
class Catalogue:
    language: str
    script: str
    language_statements: list
    code_page_pragma: bool
    code_page: int  # None where the data gives the language none
    codesets: list
    texts: dict  # id -> text, in the script's order


def read_data(path):
    data = json.loads(Path(path).read_text(encoding="utf-8"))
    catalogues = [
        Catalogue(c["language"], c["script"], c["language_statements"], c["code_page_pragma"],
                  c.get("code_page"), c.get("codesets", []), {id: text for id, text in c["texts"]})
        for c in data["catalogues"]
    ]
    reference = next(c for c in catalogues if c.language == data["reference"])
    return reference, [reference] + [c for c in catalogues if c is not reference]


def conversions(id, text):
    """The conversions of a text in order, and what must equal the
    reference's: the same, or for a date template the same sorted, a year
    of two digits and one of four alike."""
    found = CONVERSION.findall(text)
    if "%" in CONVERSION.sub("", text):
        found = ["unfinished %"]
    key = found
    if id in DATE_TEMPLATES:
        key = sorted("%y" if part == "%Y" else part for part in found)
    return " ".join(found), " ".join(key)


@dataclass(frozen=True)
class Encoding:
    """A code page or codeset, and each character's bytes in it (None for
    one it lacks)."""
    name: str  # as the problems name it: "code page 936", "GB2312"
    posix: bool
    bytes_of: dict

    def length(self, text):
        return sum(1 if c < "\x80" else len(self.bytes_of.get(c) or b"?") for c in text)


def beyond_ascii(catalogue):
    return sorted({c for text in catalogue.texts.values() for c in text if c >= "\x80"})


# A character counts as in a code page or codeset only where its bytes
# there read back as itself: Windows may give a look-alike for one its code
# page lacks (the full-width tilde for the wave dash in code page 932).
def code_page(number, characters):
    def encoded(c):
        try:
            data = c.encode(f"cp{number}")
        except UnicodeEncodeError:
            return None
        return data if data.decode(f"cp{number}") == c else None
    return Encoding(f"code page {number}", False, {c: encoded(c) for c in characters})


def iconv_lines(lines, source, target):
    """The lines through iconv, which leaves out what it cannot convert
    (-c); no codeset of a locale has a newline in another character's
    bytes."""
    run = subprocess.run(["iconv", "-c", "-f", source, "-t", target],
                         input=b"".join(line + b"\n" for line in lines), capture_output=True)
    converted = run.stdout.split(b"\n")[: len(lines)]
    if run.stderr or len(converted) != len(lines):
        raise RuntimeError(f"iconv from {source} to {target} failed: {run.stderr.decode(errors='replace')}")
    return converted


@functools.lru_cache(maxsize=None)
def iconv_bytes(codeset, characters):
    there = iconv_lines([c.encode() for c in characters], "UTF-8", codeset)
    back = iconv_lines(there, codeset, "UTF-8")
    return {c: data if data and again == c.encode() else None
            for c, data, again in zip(characters, there, back)}


def encodings_of(catalogue):
    """The language's code page and codesets, as far as the data gives them."""
    characters = tuple(beyond_ascii(catalogue))
    found = [] if catalogue.code_page is None else [code_page(catalogue.code_page, characters)]
    return found + [Encoding(codeset, True, iconv_bytes(codeset, characters)) for codeset in catalogue.codesets]


def terminal_columns(text):
    """The columns a terminal gives a text: two for an East Asian wide or
    full-width character, one for any other (a half-width katakana too)."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def joined(names):
    return ", ".join(names)


def structure_problems(catalogue):
    """Both platforms read the script as UTF-8, in one language."""
    problems = []
    if not catalogue.code_page_pragma:
        problems.append(f"{catalogue.script}: no #pragma code_page(65001)")
    count = len(catalogue.language_statements)
    if count != 1:
        problems.append(f"{catalogue.script}: {count} LANGUAGE statements, expected 1")
    return problems


def text_problems(reference, catalogue):
    script = catalogue.script
    problems = [f"{script}: id {id} is missing" for id in reference.texts if id not in catalogue.texts]
    for id, text in catalogue.texts.items():
        if id not in reference.texts:
            problems.append(f"{script}: id {id} is not in {reference.script}")
            continue
        if text == "":
            problems.append(f"{script}: id {id} has an empty text")
        found, key = conversions(id, text)
        expected, expected_key = conversions(id, reference.texts[id])
        if key != expected_key:
            order = " in any order" if id in DATE_TEMPLATES else ""
            problems.append(f'{script}: id {id} has the conversions "{found}", expected "{expected}"{order}')
    return problems


def buffer_problems(reference, catalogue, encodings):
    script = catalogue.script
    texts = {id: text for id, text in catalogue.texts.items() if id in reference.texts}
    problems = []
    for id, (size, added) in BUFFERS.items():
        if id not in texts:
            continue
        fixed = CONVERSION.sub("", texts[id])
        filled = len(fixed.encode()) + added
        if filled >= size:
            problems.append(f"{script}: id {id} filled in takes {filled} bytes in UTF-8, its buffer holds {size - 1}")
        for encoding in encodings:
            filled = encoding.length(fixed) + added
            if filled >= size:
                problems.append(f"{script}: id {id} filled in takes {filled} bytes in {encoding.name}, "
                                f"its buffer holds {size - 1}")
    for id, text in texts.items():
        if conversions(id, reference.texts[id])[0] == "":
            continue
        length = len(text.encode())
        if length >= TEMPLATE_BUFFER:
            problems.append(f"{script}: id {id} takes {length} bytes in UTF-8, the template buffer holds {TEMPLATE_BUFFER - 1}")
    return problems


def column_problems(reference, catalogue, encodings):
    """The columns of a self-labelled text as a terminal counts them, and
    as the bytes of each code page and codeset of the language, which is
    how the C interface's callers count them."""
    script = catalogue.script
    measures = [("terminal", terminal_columns)] + [(e.name, e.length) for e in encodings]
    problems = []
    for id, column in COLUMNS.items():
        text = catalogue.texts.get(id) if id in reference.texts else None
        if text is None:
            continue
        # The value is the last word of a level text, a template's number
        # its conversion.
        blank = text.rfind(" ") if column.exact else text.find("%") - 1
        label = text[: blank + 1] if blank >= 0 else ""
        if not label.endswith(" "):
            problems.append(f"{script}: id {id} has no blank before its value")
            continue
        wrong = {}
        for name, columns in measures:
            at = columns(label)
            if at != column.at if column.exact else at > column.at:
                wrong.setdefault(at, []).append(name)
        latest = "" if column.exact else " at the latest"
        for at, names in wrong.items():
            problems.append(f"{script}: id {id} has its value at column {at} ({joined(names)}), "
                            f"expected {column.at}{latest}")
    return problems


def character_problems(catalogue, encodings):
    """Every character in every code page and codeset of the language, and
    on POSIX in no more bytes than UTF-8 gives it."""
    script = catalogue.script
    problems = []
    for id, text in catalogue.texts.items():
        for c in sorted(set(text)):
            if c < "\x80":
                continue
            lacking = [e.name for e in encodings if e.bytes_of.get(c) is None]
            longer = [f"{len(e.bytes_of[c])} in {e.name}" for e in encodings
                      if e.posix and e.bytes_of.get(c) is not None and len(e.bytes_of[c]) > len(c.encode())]
            shown = f'"{c}" (U+{ord(c):04X})'
            if lacking:
                verb = "lacks" if len(lacking) == 1 else "lack"
                problems.append(f"{script}: id {id} has {shown}, which {joined(lacking)} {verb}")
            if longer:
                problems.append(f"{script}: id {id} has {shown}, of {len(c.encode())} bytes in UTF-8 and "
                                f"{joined(longer)}, where the library gives '?'")
    return problems


def problems(reference, catalogues):
    found = []
    for catalogue in catalogues:
        encodings = encodings_of(catalogue)
        found += structure_problems(catalogue)
        found += text_problems(reference, catalogue)
        found += buffer_problems(reference, catalogue, encodings)
        found += column_problems(reference, catalogue, encodings)
        found += character_problems(catalogue, encodings)
    return found


def report(data_path):
    """What the check says of a data file, and whether it passes."""
    reference, catalogues = read_data(data_path)
    found = problems(reference, catalogues)
    if found:
        return "The catalogues disagree:\n  " + "\n  ".join(found), False
    return (f"{len(reference.texts)} ids, the same ids and conversions in every catalogue, "
            "each text within its buffer and columns, in its language's code page and codesets"), True


def main():
    text, passed = report(sys.argv[1])
    print(text)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
