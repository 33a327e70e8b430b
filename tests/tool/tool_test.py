#!/usr/bin/env python3
"""The kvpropst tool, run as a user runs it: one table of cases, each a CTest
test of its own (tests/tool/CMakeLists.txt registers what --list prints).

    tool_test.py --list BUILD...
    tool_test.py --case NAME --tool FILE --work DIR --binary-dir DIR BUILD... [-- EMULATOR...]

BUILD is what the build is: --windows, --cross and --sanitize (CMake
booleans), --language CODE, --languages CODE,... (the catalogues,
the build's first) and --version X.Y.Z. --list prints a line a case: its
name and labels. A case runs the tool (under EMULATOR, for a cross build)
in a fresh WORK/NAME with TZ=UTC and LC_ALL=C.UTF-8 unless it names another
locale, and checks what tool_run.py says; KVPROPST_UPDATE_GOLDEN=1 in the
environment rewrites the golden files the cases compare with.
"""

import argparse
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
import batch_cases  # noqa: E402
import tool_run  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
SAMPLES = os.path.join(SOURCE, "tools", "kvpropst", "samples")
DATA = os.path.join(HERE, "data")
GOLDEN = os.path.join(HERE, "golden")
STILL = os.path.join(SAMPLES, "still.json")
SHOOTING = os.path.join(SAMPLES, "shooting.json")
MOVIE = os.path.join(SAMPLES, "movie.json")
# A text row's ids: its name's, 0 for the text the library copied, no unit.
TEXT_IDS = "[0-9]+,0,-1"


def data(name):
    return os.path.join(DATA, name)


def golden(name):
    return os.path.join(GOLDEN, name)


def literal(text):
    """A pattern that matches the text as it is."""
    return re.escape(text)


def tool(name, *args, labels=("library",), **checks):
    """A case of tool_run.check: NAME, the arguments, what it checks."""
    return dict(name=name, args=list(args), labels=list(labels), checks=checks)


def script(name, command, labels=("library",), environment=None):
    """A case that is a script of its own; the command's words may name
    {tool}, {work}, {source}, {binary_dir}, {memory} and {emulator}."""
    return dict(name=name, command=command, labels=list(labels), environment=environment or {})


# Errors of the JSON reader, by the kind of the field and the width of the
# number; after each the file and the field's path. Each: name, command,
# description, message.
JSON_ERRORS = [
    ("u8_above", "shooting", '{"Beep": 256}', "Beep: value 256 is out of range (0 to 255)"),
    ("u8_below", "shooting", '{"Beep": -1}', "Beep: value -1 is out of range (0 to 255)"),
    ("u16_above", "shooting", '{"FocusPoint": 65536}',
     "FocusPoint: value 65536 is out of range (0 to 65535)"),
    ("u32_above", "shooting", '{"BodyNumber": 4294967296}',
     "BodyNumber: value 4294967296 is out of range (0 to 4294967295)"),
    ("u32_below", "shooting", '{"BodyNumber": -1}',
     "BodyNumber: value -1 is out of range (0 to 4294967295)"),
    ("i32_above", "shooting", '{"Contrast": 2147483648}',
     "Contrast: value 2147483648 is out of range (-2147483648 to 2147483647)"),
    ("i32_below", "shooting", '{"Contrast": -2147483649}',
     "Contrast: value -2147483649 is out of range (-2147483648 to 2147483647)"),
    ("past_64_bits", "shooting", '{"Beep": 18446744073709551615}',
     "Beep: value 18446744073709551615 is out of range (0 to 255)"),
    ("hex_above", "shooting", '{"Beep": "0x100"}', "Beep: value 0x100 is out of range (0 to 255)"),
    ("hex_past_64_bits", "shooting", '{"BodyNumber": "0x10000000000000000"}',
     "BodyNumber: value 0x10000000000000000 is out of range (0 to 4294967295)"),
    ("hex_bad_digit", "shooting", '{"Beep": "0x1G"}', 'Beep: "0x1G" is not a hexadecimal number'),
    ("text_for_integer", "shooting", '{"Beep": "on"}',
     'Beep: expected an integer or a text "0x..."'),
    ("fraction_for_integer", "shooting", '{"Beep": 1.5}', "Beep: expected an integer"),
    ("exponent_for_integer", "shooting", '{"Beep": 1e2}', "Beep: expected an integer"),
    ("boolean_for_integer", "shooting", '{"FocusPoint": true}', "FocusPoint: expected an integer"),
    ("null_for_integer", "shooting", '{"Contrast": null}', "Contrast: expected an integer"),
    ("list_for_integer", "shooting", '{"BodyNumber": [1]}', "BodyNumber: expected an integer"),
    ("object_for_integer", "shooting", '{"Beep": {"Value": 1}}', "Beep: expected an integer"),
    ("number_for_text", "shooting", '{"ModelName": 5}', "ModelName: expected a text"),
    ("text_too_long", "shooting", '{"ModelName": "' + "1234567890" * 6 + '1234"}',
     "ModelName: text of 64 bytes is too long (at most 63)"),
    ("zero_in_text", "shooting", r'{"OwnerName": "a\u0000b"}',
     "OwnerName: text holds a zero character"),
    ("object_for_list", "shooting", '{"CustomFunc": {}}', "CustomFunc: expected a list"),
    ("number_for_entry", "shooting", '{"CustomFunc": [1]}', "CustomFunc[0]: expected an object"),
    ("list_for_description", "shooting", "[]", "expected an object"),
    ("text_for_float", "build", '{"exposureRecord": {"Tv": "fast"}}',
     "exposureRecord.Tv: expected a number"),
    ("list_for_float", "build", '{"exposureRecord": {"Av": [5]}}',
     "exposureRecord.Av: expected a number"),
    ("float_above", "build", '{"exposureRecord": {"ExpComp": 1e39}}',
     "exposureRecord.ExpComp: value 1e39 is out of range of a 32-bit float"),
    ("float_past_every_number", "build", '{"exposureRecord": {"Tv": -1E400}}',
     "exposureRecord.Tv: value -1E400 is out of range of every number"),
    ("integer_past_every_number", "shooting", '{"CustomFunc": [{"Number": 1e400}]}',
     "CustomFunc[0].Number: value 1e400 is out of range of every number"),
    ("integer_as_float_above", "shooting", '{"Beep": 2.56e2}',
     "Beep: value 2.56e2 is out of range (0 to 255)"),
    ("number_for_record", "build", '{"imageRecord": 5}', "imageRecord: expected an object"),
    ("i32_argument_above", "build", '{"time1": 2147483648}',
     "time1: value 2147483648 is out of range (-2147483648 to 2147483647)"),
    ("u32_argument_below", "build", '{"imageFileSize": -1}',
     "imageFileSize: value -1 is out of range (0 to 4294967295)"),
    ("object_for_stream", "build", '{"source1": {}}', "source1: expected a list"),
    ("list_for_tag", "build", '{"source1": [{"Tag": [20]}]}',
     "source1[0].Tag: expected an integer"),
    ("object_in_payload", "build", '{"source1": [{"Tag": 20, "U16": [1, {"Value": 2}]}]}',
     "source1[0].U16[1]: expected an integer"),
    ("payload_u8_above", "build", '{"source1": [{"Tag": 20, "U8": 256}]}',
     "source1[0].U8: value 256 is out of range (0 to 255)"),
    ("payload_u32_above", "build", '{"source1": [{"Tag": 20, "U32": [4294967296]}]}',
     "source1[0].U32[0]: value 4294967296 is out of range (0 to 4294967295)"),
    ("payload_i32_below", "build", '{"source1": [{"Tag": 20, "I32": -2147483649}]}',
     "source1[0].I32: value -2147483649 is out of range (-2147483648 to 2147483647)"),
    ("payload_text_for_float", "build", '{"source1": [{"Tag": 20, "F32": "x"}]}',
     "source1[0].F32: expected a number"),
    ("payload_number_for_hex", "build", '{"source1": [{"Tag": 20, "Hex": 5}]}',
     "source1[0].Hex: expected a text of hexadecimal bytes"),
    ("unknown_name_after_payload", "build",
     '{"source1": [{"Tag": 10, "U16": [1], "U16x": [1]}]}', 'source1[0]: unknown field "U16x"'),
    ("unknown_name_instead_of_tag", "build", '{"source1": [{"Tga": 10, "U16": [1]}]}',
     'source1[0]: unknown field "Tga"'),
    ("no_tag", "build", '{"source1": [{"U16": [1]}]}', 'source1[0]: entry needs a "Tag"'),
    ("two_payloads", "build", '{"source1": [{"Tag": 10, "U16": [1], "Hex": "01"}]}',
     'source1[0]: entry has more than one payload ("Hex" and "U16")'),
    ("unknown_name_in_values", "build", '{"source1": [{"Tag": 10, "Values": [{"U17": 1}]}]}',
     'source1[0].Values[0]: unknown field "U17"'),
    ("values_in_values", "build", '{"source1": [{"Tag": 10, "Values": [{"Values": []}]}]}',
     'source1[0].Values[0]: unknown field "Values"'),
    ("bidi_control_in_name", "shooting", r'{"B\u202eep": 1}', r'unknown field "B\u202eep"'),
    ("image_u32_above", "image", '{"FileSize": 4294967296}',
     "FileSize: value 4294967296 is out of range (0 to 4294967295)"),
    ("image_reserved", "image", '{"Reserved": ""}', 'unknown field "Reserved"'),
    ("image_settings_too_many", "image", '{"CustomFunc": [' + ", ".join(["0"] * 14) + "]}",
     "CustomFunc: list of 14 settings is too long (at most 13)"),
    ("image_setting_above", "image", '{"CustomFunc": [0, 65536]}',
     "CustomFunc[1]: value 65536 is out of range (0 to 65535)"),
]


def cases(build):
    posix = not build.windows
    italian = build.language == "it"
    listed = []
    add = listed.append

    if posix and not italian:
        add(tool(f"demo_table_{build.language}", "demo",
                 golden=golden(f"demo.{build.language}.txt"), labels=("library", "language")))
    elif posix:
        add(tool("demo_table", "demo", golden=golden("demo.txt")))
        add(tool("demo_json", "demo", "--format", "json", golden=golden("demo.json")))
        add(tool("demo_csv", "demo", "--format", "csv", golden=golden("demo.csv")))
        add(tool("shooting_all_rows", "shooting", "--json", SHOOTING, "--all", "--index",
                 golden=golden("shooting_all.txt")))
        add(tool("movie_from_stdin", "build", "-", "--index", input=MOVIE,
                 golden=golden("movie.txt")))
    add(tool("demo_runs", "demo"))

    # The tool reads its tables through sessions: in every language the
    # library carries, the table of that language's own build (the goldens
    # above), and in the default build each by --language. A language's
    # build checks the Italian one too.
    if posix:
        for language in build.languages if italian else ["it"]:
            table = "demo.txt" if language == "it" else f"demo.{language}.txt"
            add(tool(f"demo_language_{language}", "demo", "--language", language,
                     golden=golden(table), labels=("library", "language")))
    # One line each, the build's language first.
    add(tool("languages", "languages", output="^" + "".join(f"{code}\n" for code in build.languages)
             + r"\Z", labels=("library", "language")))
    # Ids are the same in every language (demo.json has the Italian texts).
    add(tool("ids_in_english", "shooting", "--json", SHOOTING, "--language", "en", "--format",
             "json", output=r'"name": "Shooting mode",\n *"value": "Manual",\n *"unit": "",\n'
             r' *"name_id": 1000,\n *"value_id": 2009,\n *"unit_id": -1\n'))
    add(tool("ids_in_csv", "build", STILL, "--language", "en", "--format", "csv",
             output=r"\nimage,0,File name on computer,IMG_0042\.JPG,,1051,0,-1\n.*"
             r"\nimage,10,Lens,7\.0 - 21\.0,mm,1009,0,5701\n"))
    add(tool("version", "--version", output="^" + literal(
        f"kvpropst {build.version} (display texts: {build.language})\n") + r"\Z"))

    # A record file is the same on every host (the golden files were written
    # on amd64), and reads back as it was written.
    add(tool("round_trip_still", "build", STILL, "--record-out", "rec.bin", "--all",
             round_trip="image", record_golden=golden("still.rec")))
    add(tool("round_trip_movie", "build", MOVIE, "--record-out", "rec.bin", "--format", "json",
             round_trip="image", record_golden=golden("movie.rec")))
    add(tool("round_trip_shooting", "shooting", "--json", SHOOTING, "--record-out", "rec.bin",
             "--format", "csv", round_trip="shooting", record_golden=golden("shooting.rec")))
    # The still picture's record described field by field is the record the
    # builder makes.
    add(tool("round_trip_image_json", "image", "--json", data("still_image.json"),
             "--record-out", "rec.bin", "--all", round_trip="image",
             record_golden=golden("still.rec")))
    if posix and italian:
        # A field left out has its "not given" value: only the rows that
        # always show are left.
        add(tool("image_json_defaults", "image", "--json", "description.json", json="{}",
                 output=r"^Dimensione file          0KB\nProprietario fotocamera\n\Z"))
    # An existing record is replaced; a user's file named like the temporary
    # file of old stays.
    add(tool("record_out_replaces", "build", STILL, "--record-out", "rec.bin",
             round_trip="image", existing="rec.bin", keep="rec.bin.part"))
    if not posix:
        # POSIX devices are in unusual_files.sh.
        add(tool("record_out_device", "build", STILL, "--record-out", "NUL", absent="NUL"))
    add(tool("record_out_directory", "build", STILL, "--record-out", ".", exit=1,
             error=r"cannot write \.: Is a directory"))
    # A file that its mode (on Windows its attribute) keeps from being
    # written is refused, also to root, which could write it.
    add(tool("record_out_read_only", "build", STILL, "--record-out", "rec.bin",
             read_only="rec.bin", exit=1, error=r"cannot write rec\.bin: the file is read-only"))

    # A record's texts cannot steer the terminal: control characters are
    # shown as escapes in the table; CSV keeps line ends and tabs inside
    # quotes, as CSV readers expect, and escapes the others.
    controls = data("control_texts.json")
    add(tool("control_texts_table", "build", controls,
             output=r"  IMG\\x1b\[2J\.JPG\n.*  line\\x0anext\\x09column\\x7f\n"
             r".*  \\x1b]0;x\\x07\n"))
    add(tool("control_texts_csv", "build", controls, "--format", "csv",
             output=rf",IMG\\x1b\[2J\.JPG,,{TEXT_IDS}\n.*,\"line\nnext\tcolumn\\x7f\",,{TEXT_IDS}\n"
             rf".*,\\x1b]0;x\\x07,,{TEXT_IDS}\n"))
    # JSON escapes C0 controls itself, and DEL too here.
    add(tool("control_texts_json", "build", controls, "--format", "json",
             output=r'"value": "IMG\\u001b\[2J\.JPG".*"value": "line\\nnext\\tcolumn\\u007f"'))

    if posix:
        # C1 controls: two bytes in UTF-8, one in ISO-8859-1. Windows' ANSI
        # code pages have none.
        for locale in ("C.UTF-8", "it_IT.ISO-8859-1"):
            add(tool(f"c1_texts_{locale}", "build", data("c1_texts.json"), locale=locale,
                     output=r"  a\\x9b2Jb\\x85c\n"))
        add(tool("c1_texts_json", "build", data("c1_texts.json"), "--format", "json",
                 output=r'"value": "a\\u009b2Jb\\u0085c"'))
        # Bidirectional controls reorder what a terminal shows after them,
        # the line and paragraph separators break its lines, U+FEFF hides:
        # each format escapes every one of them.
        bidi = literal(r"a\u202eb\u2066c\u2069d\u202ae\u202bf\u202cg\u202dh\u2067i"
                       r"\u2068j\u061ck\u200el\u200fm\u2028n\u2029o\ufeffp")
        texts = data("bidi_texts.json")
        add(tool("bidi_texts_table", "build", texts, output=f"  {bidi}\n"))
        add(tool("bidi_texts_csv", "build", texts, "--format", "csv",
                 output=f",{bidi},,{TEXT_IDS}\n"))
        add(tool("bidi_texts_json", "build", texts, "--format", "json",
                 output=f'"value": "{bidi}"'))

        # The dates follow --date-locale, not LC_TIME (C.UTF-8 here:
        # 11/14/23), in every command that shows a table; the tests' locales
        # include it_IT.
        italian_date = "14/11/2023 22:13:20"
        add(tool("date_locale_build", "build", STILL, "--date-locale", "it_IT.UTF-8",
                 "--language", "en", output=f"\nShooting date/time +{italian_date}\n"))
        add(tool("date_locale_image", "image", "rec.bin", "--date-locale", "it-IT", "--format",
                 "csv", prepare=["build", STILL, "--record-out", "rec.bin"],
                 output=f",{italian_date},"))
        add(tool("date_locale_batch", "batch", "description.json", "--date-locale", "it_IT",
                 json='{"kind": "image", "input": {"ShotTime": 1700000000}}',
                 output=f'"value":"{italian_date}"'))

        # Characters of 3 and 4 bytes in UTF-8 in the file name, the widest
        # value: kept as they are, one column for each euro sign and two for
        # each of the wide ones, as the lens row's unit shows.
        wide = "€" * 20 + "😀𠀀😀𠀀😀"  # 30 columns
        description = ('{"shotRecord": {}, "modelName": "M", '
                       '"source1": [{"Tag": 20, "U16": [210, 70, 10]}], '
                       f'"fileName": "{wide}"}}')
        add(tool("utf8_long_characters_table", "build", "description.json", json=description,
                 output=f"  {wide}\n.*  7\\.0 - 21\\.0                      mm\n"))
        add(tool("utf8_long_characters_json", "build", "description.json", "--format", "json",
                 json=description, output=f'"value": "{wide}"'))
        # Bytes that are no UTF-8 in a record's file name (broken_utf8.rec,
        # the record of a build whose file name was then overwritten): each
        # gives U+FFFD in JSON output and an escape in the table and in CSV;
        # the characters between them stay. The bytes: E2 82 AC "a" F0 9F 98
        # 80 "b" E9 " c" 80 "d" FF "e" C0 80 "f" ED A0 80 "g" F4 90 80 80 "h"
        # C3 C3 A9 "i" F9 80 80 80 C3.
        escaped = literal(r"€a😀b\xe9 c\x80d\xffe\xc0\x80f\xed\xa0\x80g\xf4\x90\x80\x80h"
                          r"\xc3éi\xf9\x80\x80\x80\xc3")
        expected = {"json": literal('"value": "€a😀b� c�d�e��f���g����h�éi�����"'),
                    "table": f"  {escaped}\n", "csv": f",{escaped},,{TEXT_IDS}\n"}
        for form, pattern in expected.items():
            add(tool(f"utf8_broken_bytes_{form}", "image", data("broken_utf8.rec"),
                     "--format", form, output=pattern))

    for name, command, description, message in JSON_ERRORS:
        if command == "build":
            args = ["build", "description.json"]
        else:
            args = [command, "--json", "description.json"]
        add(tool(f"json_{name}", *args, json=description, exit=1,
                 error="^" + literal(f"kvpropst: description.json:1: {message}\n") + r"\Z"))
    # Every width at both ends of its range is taken.
    add(tool("json_widths_at_their_ends", "shooting", "--json", "description.json",
             json='{"Beep": 255, "ExposureComp": 0, "FocusPoint": 65535, '
             '"BodyNumber": 4294967295, "Contrast": -2147483648, "Sharpness": 2147483647, '
             '"Saturation": "0x7FFFFFFF"}'))
    add(tool("json_payload_widths_at_their_ends", "build", "description.json",
             json='{"shotRecord": {"ShotTime": -2147483648}, "modelName": "M", '
             '"time1": 2147483647, "imageFileSize": 4294967295, "source1": [{"Tag": 30, '
             '"Values": [{"U8": [0, 255]}, {"U16": 65535}, {"U32": 4294967295}, '
             '{"I32": [-2147483648, 2147483647]}, {"F32": -3.4e38}]}]}'))

    # Usage errors: exit status 2.
    def usage(name, *args, error):
        add(tool(f"usage_{name}", *args, exit=2, error=error))

    usage("no_command", error="no command")
    usage("unknown_command", "show", error="unknown command 'show'")
    usage("unknown_option", "demo", "--colour", error="unknown option '--colour'")
    usage("unknown_format", "demo", "--format", "xml", error="unknown format 'xml'")
    usage("missing_file", "image", error="needs a FILE")
    usage("record_out_elsewhere", "image", "x", "--record-out", "y", error="--record-out belongs")
    usage("record_out_stdout", "build", STILL, "--record-out", "-",
          error="--record-out needs a file name, not '-'")
    # '--' ends the options, so that a file may start with '-'.
    add(tool("options_end", "image", "--", "-rec.bin",
             prepare=["build", STILL, "--record-out", "-rec.bin"], output=r"IMG_0042\.JPG"))
    usage("dash_file", "image", "-rec.bin", error=r"unknown option '-rec\.bin'")
    usage("json_elsewhere", "build", "--json", "x", error="--json belongs to")
    usage("unknown_language", "demo", "--language", "xx",
          error=literal(f"no display texts in language 'xx' ({', '.join(build.languages)})"))
    usage("language_of_a_report", "build", "--explain", "--language", "en", "x",
          error="--language belongs to the display tables")
    usage("unknown_date_locale", "demo", "--date-locale", "xx_YY",
          error="no date formats of locale 'xx_YY' on this system")
    usage("date_locale_of_a_report", "streams", "--date-locale", "C", "x",
          error="--date-locale belongs to the display tables")
    usage("jobs_elsewhere", "demo", "--jobs", "2", error="--jobs belongs to the batch command")
    for jobs in ("0", "-1", "2x", "1025"):
        usage(f"jobs_{jobs}", "batch", "--jobs", jobs,
              error=f"--jobs needs a whole number from 1 to 1024, not '{jobs}'")
    usage("batch_format", "batch", "--format", "json", error="--format and --index do not apply")
    add(tool("batch_missing_file", "batch", "no-such-file.ndjson", exit=1,
             error=r"cannot open no-such-file\.ndjson"))

    # Bad input: exit status 1, one line, no output file.
    def bad(name, *args, error, **checks):
        add(tool(name, *args, exit=1, error=error, **checks))

    bad("missing_file", "image", "no-such-file.bin", error="cannot open no-such-file.bin")
    bad("short_image_record", "image", data("short.rec"),
        error="12 bytes, expected 1196 for an ImageProp record")
    # A shooting record is exactly as long as ImageProp's is: a longer file
    # is something else (a program, a picture) read as if it were one.
    bad("short_shooting_record", "shooting", "-", input=data("short.rec"),
        error="standard input: 12 bytes, expected 332 for a ShootingPrm record")
    bad("long_shooting_record", "shooting", data("long_shooting.rec"),
        error="long_shooting.rec: more than 332 bytes, expected 332 for a ShootingPrm record")
    # Each message names the line: of the key for a name, of the value for
    # what the value holds.
    bad("malformed_json", "shooting", "--json", data("malformed.json"),
        error="malformed.json:3:14: malformed JSON: ")
    bad("unknown_field", "shooting", "--json", data("unknown_field.json"),
        error='unknown_field.json:3: unknown field "Bep"\n')
    bad("out_of_range", "shooting", "--json", data("out_of_range.json"),
        error=literal("out_of_range.json:3: ExposureComp: value 300 is out of range (0 to 255)"))
    bad("value_on_next_line", "shooting", "--json", data("value_on_next_line.json"),
        error=literal("value_on_next_line.json:4: ExposureComp: value 3E2 is out of range "
                      "(0 to 255)"))
    bad("integer_too_long", "shooting", "--json", data("integer_too_long.json"),
        error=literal("integer_too_long.json:3: BodyNumber: value 12345678901234567890123456 "
                      "is out of range (0 to 4294967295)"))
    bad("duplicate_key", "build", data("duplicate_key.json"), "--record-out", "kept.bin",
        error='duplicate_key.json:5: exposureRecord: duplicate key "Tv"', keep="kept.bin")
    # The parser's own message quotes what it read; a byte that is no UTF-8
    # is shown as an escape.
    bad("invalid_utf8_in_name", "shooting", "--json", data("invalid_utf8_in_name.json"),
        error=r"invalid_utf8_in_name.json:2:4: malformed JSON: .*last read: '\"B\\xff'")
    # Names from the input are quoted as JSON writes them: one line, no
    # escape sequences for the terminal.
    bad("control_in_key", "shooting", "--json", data("control_in_key.json"),
        error=literal(r'unknown field "Be\u001b[2J\nep"'))
    bad("build_unknown_field", "build", data("build_unknown_field.json"), "--record-out",
        "kept.bin", error='build_unknown_field.json:4: imageRecord: unknown field "Colour"',
        keep="kept.bin")
    bad("build_out_of_range", "build", data("stream_out_of_range.json"), "--record-out",
        "kept.bin", error=literal("stream_out_of_range.json:4: source3[0].U16[0]: value 70000 "
                                  "is out of range"), keep="kept.bin")
    bad("build_malformed", "build", data("malformed.json"), "--record-out", "kept.bin",
        error="malformed.json:3:14: ", keep="kept.bin")
    bad("record_out_unwritable", "build", STILL, "--record-out", "no-such-dir/rec.bin",
        error="cannot write no-such-dir/rec.bin")

    # The stream inspector and build --explain, in every build: they show no
    # catalogue text. The raw streams hold what the builder cannot use: a
    # tag-10 payload too short, an empty entry hiding a later one of its
    # tag, a tag it does not read, a tag-24 record whose size leaves out its
    # F-number and zoom ratio, a float cut short, a stitch entry, and an
    # entry running past the end; the other stream ends in a cut header.
    add(tool("streams_raw", "streams", data("malformed.stream"), data("cut_header.stream"),
             golden=golden("streams_raw.txt")))
    add(tool("streams_raw_json", "streams", "--format", "json", data("malformed.stream"),
             golden=golden("streams_raw.json")))
    add(tool("streams_of_a_description", "streams", "--json", data("every_tag.json"),
             golden=golden("streams_every_tag.txt")))
    add(tool("streams_of_a_list", "streams", "--json", "description.json",
             json='[{"Tag": 20, "U16": [210, 70, 10]}, {"Tag": 20}]',
             output=r"^description\.json: 2 entries in 18 bytes\n.*bytes 4-5, u16 = 10: .*"
             r"  at 12: tag 20 \(lens\), 0 bytes, not taken\n"
             r"    repeated: the builder reads only the entry of tag 20 at 0\n\Z"))
    # The streams of a description are searched together, 3, 4, 1, 2:
    # source4's tag 19 hides source1's, which is not taken
    # (streams_every_tag.txt shows the others).
    add(tool("streams_hidden_json", "streams", "--json", "--format", "json",
             data("every_tag.json"),
             output=r'"offset": 24,\n *"tag": 19,\n[^}]*"taken": false,\n *"hiddenBy": \{\n'
             r' *"stream": "[^"]*every_tag\.json source4",\n *"offset": 0\n *\},\n'
             r' *"unused": "hidden: the builder takes the entry of tag 19 in source4 at 0"'))
    add(tool("streams_list_error", "streams", "--json", "description.json",
             json='[{"Tag": 20}, {"Tag": 70000}]', exit=1,
             error=r"^kvpropst: description\.json:1: \[1\]\.Tag: value 70000 is out of range"))
    add(tool("explain_every_tag", "build", "--explain", data("every_tag.json"),
             golden=golden("explain_every_tag.txt")))
    add(tool("explain_short_payloads", "build", "--explain", data("short_payloads.json"),
             "--format", "json", golden=golden("explain_short_payloads.json")))
    # The record is written with --explain too.
    add(tool("explain_record_out", "image", "rec.bin",
             prepare=["build", "--explain", MOVIE, "--record-out", "rec.bin"],
             output=r"MVI_0007\.AVI"))
    usage("streams_without_file", "streams", error="command needs a FILE")
    usage("stdin_twice", "streams", "-", "-",
          error=literal("standard input ('-') can be read only once"))
    usage("explain_elsewhere", "image", "--explain", "x",
          error="--explain belongs to the build command")
    usage("report_as_csv", "streams", "--format", "csv", "x", error="not as CSV")
    usage("explain_with_all", "build", "--explain", "--all", "x",
          error="--all and --index belong to the display tables")

    # The batch command: batch_cases.py says what each case checks.
    for name in batch_cases.CASES:
        add(dict(name=f"batch_{name}", batch=name, labels=["library"]))

    # Files the cases above cannot make (devices, FIFOs, links, other users'
    # and read-only files, a full standard output) and inputs without end or
    # far too long: the script's header says which; under Wine only the
    # inputs.
    add(script("unusual_files", ["bash", "{here}/unusual_files.sh", "{tool}", SAMPLES, "{work}",
                                 "{memory}", "{emulator}"]))
    # Table output and messages in the codeset of the locale, for codesets
    # of one and two bytes; JSON, CSV and the batch UTF-8 in each (POSIX,
    # native: the script makes its own locales). glibc leaks under LOCPATH,
    # as for the tests' other locales.
    if posix and not build.cross:
        add(script("encodings", ["{python}", "{here}/encodings.py", "{tool}", "{work}"],
                   environment={"LSAN_OPTIONS": "suppressions={source}/tests/support/"
                                "locpath_leaks.supp:print_suppressions=0"}))
    # Inputs built to cost much (deep nesting, NUL bytes, long batch lines
    # on many threads): each run's time and, natively, its peak memory.
    add(script("bounds", ["{python}", "{here}/bounds.py", "{tool}", "{work}", "{memory}",
                          "{emulator}"]))
    # The scripts do not depend on the build; once is enough.
    if not build.cross and not build.sanitize:
        listed.append(script("scripts", ["bash", "{here}/scripts.sh", "{source}", "{work}"],
                             labels=()))
    # The manual page and the bash completion against --help, so that
    # neither drifts from it; POSIX builds install them.
    if posix:
        add(script("manual_page", ["{python}", "{here}/manual_page_test.py", "{tool}",
                                   "{binary_dir}/kvpropst.1", build.version], labels=()))
        add(script("completion", ["bash", "{here}/completion.sh", "{tool}",
                                  "{source}/tools/kvpropst/kvpropst-completion.bash", "{work}"],
                   labels=()))
    return listed


def cmake_bool(text):
    return text.upper() in ("1", "ON", "YES", "TRUE", "Y")


def run_script(case, options, emulator):
    memory = "OFF" if options.sanitize or options.cross else "ON"
    words = {"tool": options.tool, "work": options.work, "source": SOURCE, "here": HERE,
             "binary_dir": options.binary_dir, "memory": memory, "python": sys.executable}
    command = []
    for word in case["command"]:
        if word == "{emulator}":
            command += emulator
        else:
            command.append(word.format(**words))
    environment = dict(os.environ, WINEDEBUG="-all")
    environment.update({key: value.format(**words) for key, value in case["environment"].items()})
    return subprocess.run(command, env=environment).returncode


def main():
    argv = sys.argv[1:]
    emulator = []
    if "--" in argv:
        at = argv.index("--")
        argv, emulator = argv[:at], argv[at + 1:]
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--case")
    parser.add_argument("--tool")
    parser.add_argument("--work")
    parser.add_argument("--binary-dir")
    for flag in ("--windows", "--cross", "--sanitize"):
        parser.add_argument(flag, type=cmake_bool, default=False)
    parser.add_argument("--language", required=True)
    parser.add_argument("--languages", type=lambda text: text.split(","), required=True)
    parser.add_argument("--version", required=True)
    options = parser.parse_args(argv)

    table = cases(options)
    if options.list:
        for case in table:
            print(" ".join([case["name"]] + case["labels"]))
        return 0
    found = [case for case in table if case["name"] == options.case]
    if not found:
        sys.exit(f"no case {options.case} in this build")
    case = found[0]
    work = os.path.join(options.work, case["name"])
    options.work = work
    if "command" in case:
        return run_script(case, options, emulator)
    if "batch" in case:
        problem = batch_cases.run_case(case["batch"], [*emulator, options.tool], work,
                                  SAMPLES, DATA)
    else:
        problem = tool_run.check([*emulator, options.tool], work, SOURCE, case["args"],
                                 **case["checks"])
    if problem:
        print(problem, file=sys.stderr)
        return 1
    print(f"tool.{case['name']}: as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
