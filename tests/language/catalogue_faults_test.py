#!/usr/bin/env python3
"""The catalogue check finds each fault put into a good catalogue, and
passes what the rules allow. Each case makes the fault in a copy of a
script (English unless it names another language), and of the reference
where it says so, has the catalogue generator read the two as those
languages' catalogues, and runs the check on its data; the generator's own
message counts where it refuses a script.

  catalogue_faults_test.py DATA GENERATOR TABLE WORK
"""

import concurrent.futures
import re
import subprocess
import sys
import unittest
from dataclasses import dataclass
from pathlib import Path

import check_catalogues

DATA, GENERATOR, TABLE, WORK = (sys.argv.pop(1) for _ in range(4)) if __name__ == "__main__" else [None] * 4

# The language every other catalogue must agree with.
REFERENCE = "it"
# What the check says of catalogues that keep every rule.
AGREE = "the same ids and conversions in every catalogue"
DATE_CONVERSIONS = 'expected "%d %m %y %H %M %S" in any order'


@dataclass(frozen=True)
class Fault:
    name: str
    find: str  # a regular expression, replaced wherever it matches
    replace: str
    message: object  # a regular expression, or a tuple of them; None: the check must pass
    language: str = "en"
    reference: tuple = ()  # (find, replace) for the reference


LATIN = r"code page 1252, ISO-8859-1, ISO-8859-15"


FAULTS = [
    Fault("changed_conversion", r'1058, "([^"]*)%d[.]%d"', r'1058, "\1%d.%s"',
          'id 1058 has the conversions "%d %s", expected "%d %d"'),
    # A printf template's arguments come in their order: the reference's
    # 1058 is given conversions that differ, to be swapped.
    Fault("reordered_printf_conversions", r'1058, "([^"]*)%d[.]%d"', r'1058, "\1%d.%3d"',
          'id 1058 has the conversions "%d %3d", expected "%3d %d"',
          reference=(r'1058, "([^"]*)%d[.]%d"', r'1058, "\1%3d.%d"')),
    # The date template fills in a struct tm: any order of its conversions,
    # the year in two digits or four, but no conversion changed, left out
    # or added.
    Fault("reordered_date", r'5600, "%d/%m/%y', r'5600, "%y/%m/%d', None),
    Fault("date_with_a_four_digit_year", r'5600, "%d/%m/%y', r'5600, "%Y/%m/%d', None),
    Fault("changed_date_conversion", r'5600, "%d/%m/', r'5600, "%m/%b/',
          f'id 5600 has the conversions "%m %b %y %H %M %S", {DATE_CONVERSIONS}'),
    Fault("missing_date_conversion", r':%M:%S"', r':%M"',
          f'id 5600 has the conversions "%d %m %y %H %M", {DATE_CONVERSIONS}'),
    Fault("date_with_two_years", r':%M:%S"', r':%M:%S %Y"',
          f'id 5600 has the conversions "%d %m %y %H %M %S %Y", {DATE_CONVERSIONS}'),
    Fault("conversion_in_a_name", r'1000, "Shooting mode"', r'1000, "Shooting mode %s"',
          'id 1000 has the conversions "%s", expected ""'),
    Fault("unfinished_conversion", r'1063, "File size"', r'1063, "File size in %"',
          'id 1063 has the conversions "unfinished %"'),
    Fault("missing_id", r'5701, "mm"', "", "id 5701 is missing"),
    Fault("extra_id", r'5701, "mm"', r'5702, "mm"', "id 5702 is not in"),
    Fault("empty_text", r'5701, "mm"', r'5701, ""', "id 5701 has an empty text"),
    Fault("id_twice", r"5600, ", r"5701, ", "id 5701 is listed twice"),
    Fault("no_code_page", r"#pragma code_page[(]65001[)]", "", r"no #pragma code_page[(]65001[)]"),
    Fault("line_the_table_would_skip", r'5701, "mm"', r'5701, "mm" // unit',
          "unreadable catalogue line:  *5701"),
    Fault("single_quote_inside", r'5701, "mm"', r'5701, "m"m"', "a quote inside a text must be doubled"),
    # Buffers and columns. Bytes count in UTF-8, so a Japanese character
    # takes three; columns count as the code pages do, two for it, one for
    # a half-width katakana.
    Fault("longer_than_its_buffer", r'5200, "None"', r'5200, "None whatsoever!"',
          "id 5200 filled in takes 16 bytes in UTF-8, its buffer holds 15"),
    Fault("no_room_for_the_numbers", r'(1059, "Frame rate)( +%)', r"\1 \2",
          "id 1059 filled in takes 32 bytes in UTF-8, its buffer holds 31"),
    Fault("template_longer_than_its_buffer", r'5600, "%d/%m/%y',
          '5600, "%d/%m/%y' + "." * 50,
          "id 5600 takes 67 bytes in UTF-8, the template buffer holds 63"),
    Fault("level_word_moved", r'(3400, "Sharpness) ( +)', r"\1\2",
          rf"id 3400 has its value at column 23 \(terminal, {LATIN}\), expected 24"),
    Fault("movie_number_past_its_column", r'(1058, "Recording time)( +%)', r"\1 \2",
          rf"id 1058 has its value at column 23 \(terminal, {LATIN}\), expected 22 at the latest"),
    Fault("no_blank_before_the_number", r'1059, "Frame rate *%d"', r'1059, "Frame rate%d"',
          "id 1059 has no blank before its value"),
    Fault("japanese_characters_in_utf8", r'(1059, "フレームレート)( +%)', r"\1 \2",
          "id 1059 filled in takes 32 bytes in UTF-8, its buffer holds 31", language="ja"),
    Fault("japanese_characters_take_two_columns", r'(3502, "色の濃さ) ( +)', r"\1\2",
          r"id 3502 has its value at column 23 \(terminal, code page 932, EUC-JP, SHIFT_JIS\), expected 24",
          language="ja"),
    # A half-width katakana takes one column on a terminal and one byte in
    # code page 932 and Shift_JIS, but two in EUC-JP.
    Fault("half_width_katakana_take_one", r'3501, "色の濃さ', r'3501, "ｲﾛﾉｺｻ',
          (r"id 3501 has its value at column 21 \(terminal, code page 932, SHIFT_JIS\), expected 24",
           r"id 3501 has its value at column 26 \(EUC-JP\), expected 24"), language="ja"),
    # Every character in the language's code page and codesets, and in no
    # more bytes than UTF-8 takes on POSIX.
    Fault("character_the_code_pages_lack", r'5701, "mm"', r'5701, "мм"',
          rf'id 5701 has "м" \(U\+043C\), which {LATIN} lack'),
    Fault("wave_dash_code_page_932_lacks", r'5701, "mm"', r'5701, "〜mm"',
          r'id 5701 has "〜" \(U\+301C\), which code page 932 lacks$', language="ja"),
    Fault("longer_in_a_codeset_than_in_utf8", r'5701, "mm"', r'5701, "àmm"',
          (r'id 5701 has "à" \(U\+00E0\), which code page 932, SHIFT_JIS lack',
           r'id 5701 has "à" \(U\+00E0\), of 2 bytes in UTF-8 and 3 in EUC-JP, where the library gives'),
          language="ja"),
]


def faulty_copy(script, find, replace, out):
    good = Path(script).read_text(encoding="utf-8")
    faulty = re.sub(find, replace, good)
    if faulty == good:
        raise AssertionError(f"'{find}' is not in {script}: the fault was not made")
    out.write_text(faulty, encoding="utf-8")
    return out


def check(fault, scripts):
    """What the generator or, where it reads the scripts, the check says."""
    work = Path(WORK) / fault.name
    work.mkdir(parents=True, exist_ok=True)
    reference = scripts[REFERENCE]
    if fault.reference:
        reference = faulty_copy(reference, *fault.reference, work / "reference.rc")
    faulty = faulty_copy(scripts[fault.language], fault.find, fault.replace, work / "faulty.rc")
    data = work / "catalogues.json"
    run = subprocess.run([sys.executable, GENERATOR, "data", TABLE, data, f"{REFERENCE}={reference}",
                          f"{fault.language}={faulty}"], capture_output=True, text=True)
    if run.returncode != 0:
        return run.stdout + run.stderr, False
    return check_catalogues.report(data)


class CatalogueFaults(unittest.TestCase):
    def test_each_fault_is_found_and_each_freedom_passes(self):
        scripts = {c.language: c.script for c in check_catalogues.read_data(DATA)[1]}
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            reports = list(pool.map(lambda fault: check(fault, scripts), FAULTS))
        for fault, (text, passed) in zip(FAULTS, reports):
            with self.subTest(fault.name):
                if fault.message is None:
                    self.assertTrue(passed and AGREE in text, text)
                    continue
                self.assertFalse(passed, text)
                for message in fault.message if isinstance(fault.message, tuple) else (fault.message,):
                    self.assertRegex(text, re.compile(message, re.M))


if __name__ == "__main__":
    unittest.main()
