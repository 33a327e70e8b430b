#!/usr/bin/env python3
"""The catalogue check: every language's catalogue against the reference,
as the catalogue generator (cmake/Catalogues.cmake) read them into its data
file. The same ids, no empty text, and in every text the same conversion
specifications in the same order: a template with another conversion would
make the display read an argument it was never given, one in another order
would put the numbers in the wrong places. The date templates are the
exception: strftime reads its fields from a struct tm, so each language
writes day, month and year in its own order. Then the texts that the
display puts into buffers of its own must fit them in UTF-8, the encoding
that takes the most bytes, and the self-labelled texts must keep the
columns of their values.

  check_catalogues.py DATA
"""

import json
import re
import sys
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
    texts: dict  # id -> text, in the script's order


def read_data(path):
    data = json.loads(Path(path).read_text(encoding="utf-8"))
    catalogues = [
        Catalogue(c["language"], c["script"], c["language_statements"], c["code_page_pragma"],
                  {id: text for id, text in c["texts"]})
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


def is_half_width_katakana(character):
    return "\uff61" <= character <= "\uff9f"


def columns_of(text):
    """The columns of a text as the ANSI code pages and terminals count
    them: one for each character of one or two bytes in UTF-8 and for a
    half-width katakana, two for every other character of three or four
    bytes (the Japanese characters)."""
    return sum(1 if len(c.encode()) <= 2 or is_half_width_katakana(c) else 2 for c in text)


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


def buffer_problems(reference, catalogue):
    script = catalogue.script
    texts = {id: text for id, text in catalogue.texts.items() if id in reference.texts}
    problems = []
    for id, (size, added) in BUFFERS.items():
        if id not in texts:
            continue
        filled = len(CONVERSION.sub("", texts[id]).encode()) + added
        if filled >= size:
            problems.append(f"{script}: id {id} filled in takes {filled} bytes in UTF-8, its buffer holds {size - 1}")
    for id, text in texts.items():
        if conversions(id, reference.texts[id])[0] == "":
            continue
        length = len(text.encode())
        if length >= TEMPLATE_BUFFER:
            problems.append(f"{script}: id {id} takes {length} bytes in UTF-8, the template buffer holds {TEMPLATE_BUFFER - 1}")
    return problems


def column_problems(reference, catalogue):
    script = catalogue.script
    problems = []
    for id, column in COLUMNS.items():
        text = catalogue.texts.get(id) if id in reference.texts else None
        if text is None:
            continue
        # The value is the last word of a level text, a template's number
        # its conversion.
        blank = text.rfind(" ") if column.exact else text.find("%") - 1
        label = text[: blank + 1] if blank >= 0 else ""
        at = columns_of(label)
        if not label.endswith(" "):
            problems.append(f"{script}: id {id} has no blank before its value")
        elif column.exact and at != column.at:
            problems.append(f"{script}: id {id} has its value at column {at}, expected {column.at}")
        elif not column.exact and at > column.at:
            problems.append(f"{script}: id {id} has its value at column {at}, expected {column.at} at the latest")
    return problems


def problems(reference, catalogues):
    found = []
    for catalogue in catalogues:
        found += structure_problems(catalogue)
        found += text_problems(reference, catalogue)
        found += buffer_problems(reference, catalogue)
        found += column_problems(reference, catalogue)
    return found


def report(data_path):
    """What the check says of a data file, and whether it passes."""
    reference, catalogues = read_data(data_path)
    found = problems(reference, catalogues)
    if found:
        return "The catalogues disagree:\n  " + "\n  ".join(found), False
    return (f"{len(reference.texts)} ids, the same ids and conversions in every catalogue, "
            "each text within its buffer and columns"), True


def main():
    text, passed = report(sys.argv[1])
    print(text)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
