#!/usr/bin/env python3
"""Language names are read by one rule (kvpropst.h, KvxSessionOptions'
Language) in the build's KVPROPST_LANGUAGE and in the library, which the
tool's --language reaches: tags and aliases, the case of their letters and
'_' for '-' aside, and a name the library does not carry falls back to its
start. Each name of the table must stand for the same language in both, or
be refused by both.

  language_names_test.py DATA TOOL GENERATOR TABLE
"""

import json
import subprocess
import sys
import unittest
from pathlib import Path

DATA, TOOL, GENERATOR, TABLE = (sys.argv.pop(1) for _ in range(4)) if __name__ == "__main__" else [None] * 4

# A name, and the tag of the language it stands for (None: no language).
NAMES = [
    ("it", "it"), ("IT", "it"), ("It", "it"), ("en", "en"), ("de", "de"), ("fr", "fr"),
    ("es", "es"), ("ja", "ja"),
    # A territory or other subtags the library has no catalogue of.
    ("en-GB", "en"), ("EN_gb", "en"), ("en-US", "en"), ("it_IT", "it"), ("de-AT", "de"),
    ("de-CH-1996", "de"), ("fr-CA", "fr"), ("es-419", "es"), ("ja-JP", "ja"),
    ("zh-Hans", "zh-Hans"), ("ZH-hans", "zh-Hans"), ("zh-Hant", "zh-Hant"), ("ko", "ko"),
    ("ru", "ru"), ("pl", "pl"), ("nl", "nl"), ("pt-BR", "pt-BR"), ("PT_br", "pt-BR"),
    # The aliases (res/languages.txt), and the fallback to them.
    ("zh", "zh-Hans"), ("zh-CN", "zh-Hans"), ("zh_CN", "zh-Hans"), ("zh-SG", "zh-Hans"),
    ("zh-MY", "zh-Hans"), ("zh-TW", "zh-Hant"), ("zh_tw", "zh-Hant"), ("zh-HK", "zh-Hant"),
    ("zh-MO", "zh-Hant"), ("pt", "pt-BR"), ("pt-PT", "pt-BR"),
    # A script subtag decides before a territory.
    ("zh-Hans-CN", "zh-Hans"), ("zh-Hans-TW", "zh-Hans"), ("zh-Hant-HK", "zh-Hant"),
    ("zh-Hant-CN", "zh-Hant"), ("ko-KR", "ko"), ("ru-UA", "ru"), ("pl-PL", "pl"), ("nl-BE", "nl"),
    # The key of private use goes with what it begins.
    ("it-x-foo", "it"), ("de-DE-x-a", "de"), ("zh-TW-x-a", "zh-Hant"),
    # 63 bytes are read, and no more.
    ("it-" + "a" * 60, "it"), ("it-" + "a" * 61, None),
    ("xx", None), ("e", None), ("zh-", None), ("Hans", None), ("cmn", None), ("ita", None), ("italiano", None), ("x-it", None),
    ("it_IT.UTF-8", None), ("it-", None), ("-it", None), ("it--IT", None), ("it_-IT", None),
    (" it", None), ("it ", None), ("it@euro", None), ("itàlia", None),
]


def build_rule():
    """The generator's language_tag(name) over the table."""
    sys.path.insert(0, str(Path(GENERATOR).parent))
    sys.dont_write_bytecode = True  # into the source tree
    import generate_catalogues
    languages = generate_catalogues.read_languages(TABLE)
    return lambda name: generate_catalogues.language_tag(name, languages)


def library_language(name):
    """The language whose texts the tool shows for --language NAME, or
    None where it refuses the name."""
    run = subprocess.run([TOOL, "demo", "--language", name, "--format", "json"],
                         capture_output=True, text=True, encoding="utf-8")
    if run.returncode != 0:
        if run.returncode == 2 and f"no display texts in language '{name}'" in run.stderr:
            return None
        raise AssertionError(f"--language {name!r}: exit status {run.returncode}: {run.stderr}")
    rows = json.loads(run.stdout)[0]["rows"]
    data = json.loads(Path(DATA).read_text(encoding="utf-8"))
    for catalogue in data["catalogues"]:
        known = {id: text for id, text in catalogue["texts"]}
        if all(known.get(row["name_id"], "") == row["name"] for row in rows):
            return catalogue["language"]
    raise AssertionError(f"--language {name!r}: texts of no catalogue")


class LanguageNames(unittest.TestCase):
    def test_the_build_and_the_library_read_each_name_alike(self):
        build_tag = build_rule()
        for name, expected in NAMES:
            with self.subTest(name=name):
                self.assertEqual(build_tag(name), expected, "the build's rule")
                self.assertEqual(library_language(name), expected, "the library's rule")


if __name__ == "__main__":
    unittest.main()
