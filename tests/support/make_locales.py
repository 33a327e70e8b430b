#!/usr/bin/env python3
"""Makes, with localedef, the locales that tests need and a machine need
not have, into OUTPUT, the folder such a test gives as LOCPATH:
  test.<codeset>                        the C locale in each codeset below
  test_long_dates.UTF-8                 from imagedisplay/long_dates.locale
  test_accents.UTF-8, .ISO-8859-1       from session/accents.locale
  test_latin9.ISO-8859-15               from session/latin9_letters.locale
  test_latin1, test_euro ...            from date_formats.locale.in, whose
                                        short dates and times of day hold
                                        the characters of their codesets
  noctype.ISO-8859-1                    test_latin1 without its LC_CTYPE,
                                        under a name glibc finds no other
                                        LC_CTYPE for
  test_unknown.KVX-UNKNOWN              in a codeset iconv does not know
  en_NZ.UTF-8, zh_CN.UTF-8, de~DE.UTF-8, the C locale under names that
  "de DE.UTF-8"                         sessions take or refuse
  LONGEST_NAME.UTF-8, .EUC-JP,          copies of test_accents.UTF-8 and
  TOO_LONG_NAME.UTF-8, .EUC-JP          of test.EUC-JP
The Cyrillic, Latin-2 and Japanese ones have no UTF-8 twin (the same name
in UTF-8); test_twin's and the long names' are made from other formats.
With BIG_ENDIAN on, all of them are made in big-endian byte order (for a
big-endian program run on a little-endian machine), together with copies
of the machine's locales that tests name: C.UTF-8, it_IT.UTF-8 and
it_IT.ISO-8859-1. Build trees may share OUTPUT: locales made from the same
sources and arguments are left as they are.

    make_locales.py OUTPUT LONGEST_NAME TOO_LONG_NAME BIG_ENDIAN
"""

import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
output, longest, too_long, big_endian = sys.argv[1:5]
big_endian = big_endian.upper() in ("1", "ON", "TRUE", "YES", "Y")

# What the locales are made from; OUTPUT/digest holds it once they are.
digest = hashlib.sha256(repr(sys.argv[2:]).encode())
for source in (__file__, os.path.join(HERE, "date_formats.locale.in"),
               os.path.join(TESTS, "imagedisplay", "long_dates.locale"),
               os.path.join(TESTS, "session", "accents.locale"),
               os.path.join(TESTS, "session", "latin9_letters.locale"), shutil.which("localedef")):
    with open(source, "rb") as file:
        digest.update(file.read())
digest = digest.hexdigest()
made_from = os.path.join(output, "digest")
if os.path.exists(made_from):
    with open(made_from) as file:
        if file.read() == digest:
            print(f"the locales in {output} are up to date")
            sys.exit(0)
shutil.rmtree(output, ignore_errors=True)
sources = os.path.join(output, "sources")
os.makedirs(sources)

# (source, charmap, name) for each locale.
made = [
    (os.path.join(TESTS, "imagedisplay", "long_dates.locale"), "UTF-8", "test_long_dates.UTF-8"),
    (os.path.join(TESTS, "session", "accents.locale"), "UTF-8", "test_accents.UTF-8"),
    (os.path.join(TESTS, "session", "accents.locale"), "ISO-8859-1", "test_accents.ISO-8859-1"),
    (os.path.join(TESTS, "session", "latin9_letters.locale"), "ISO-8859-15",
     "test_latin9.ISO-8859-15"),
    ("C", "UTF-8", "en_NZ.UTF-8"),
]
made += [("C", codeset, f"test.{codeset}") for codeset in (
    "ISO-8859-1", "ISO-8859-15", "CP1252", "ISO-8859-2", "ISO-8859-5", "KOI8-R", "EUC-JP",
    "SHIFT_JIS", "GB18030", "BIG5", "EUC-KR")]

# ISO-8859-1 under a name no converter knows.
unknown = os.path.join(sources, "KVX-UNKNOWN")
with gzip.open("/usr/share/i18n/charmaps/ISO-8859-1.gz", "rt", encoding="latin-1") as file:
    charmap = file.read()
charmap = re.sub(r"<code_set_name>[^\n]*", "<code_set_name> KVX-UNKNOWN", charmap)
with open(unknown, "w", encoding="latin-1") as file:
    file.write(re.sub(r"\n% alias [^\n]*", "", charmap))

# Name, codesets, short date, time of day; test_locales.h lists the texts
# they give for 31 December 2001, 23:59:59.
japanese = ("%Y<U5E74>%m<U6708>%d<U65E5>", "%H<U6642>%M<U5206>%S<U79D2>")
DATE_LOCALES = [
    ("test_latin1", ["ISO-8859-1", "UTF-8"], "%d <U00A4> %m <U00BD> %Y", "%Hh%M"),
    ("test_euro", ["ISO-8859-15", "CP1252", "UTF-8"], "%d <U20AC> %m <U0160> %Y", "%H.%M.%S"),
    ("test_euro_long", ["ISO-8859-15"], "%d " + "<U20AC>" * 20, "%H:%M:%S"),
    ("test_cyrillic", ["KOI8-R", "ISO-8859-5"], "%d <U0434><U0435><U043A>. %Y", "%H:%M:%S"),
    ("test_latin2", ["ISO-8859-2"], "%d.%m.%Y <U0141><U00F3>d<U017A>", "%H:%M"),
    ("test_japanese", ["EUC-JP", "SHIFT_JIS"], *japanese),
    ("test_twin", ["EUC-JP"], *japanese),
    ("test_twin", ["UTF-8"], "twin %d", "twin %H"),
    ("test_unknown", [unknown], "%d <U00E9> %m", "%H"),
]
with open(os.path.join(HERE, "date_formats.locale.in"), encoding="utf-8") as file:
    template = file.read()
for number, (name, codesets, date, time) in enumerate(DATE_LOCALES):
    source = os.path.join(sources, f"{name}.{number}.locale")
    with open(source, "w", encoding="utf-8") as file:
        file.write(template.replace("@D_FMT@", date).replace("@T_FMT@", time))
    made += [(source, codeset, f"{name}.{os.path.basename(codeset)}") for codeset in codesets]

# Copies of locales made above under other names: a locale's files do not
# hold its name, and a copy saves a localedef run of half a second.
COPIES = [("en_NZ.UTF-8", "zh_CN.UTF-8"), ("en_NZ.UTF-8", "de~DE.UTF-8"),
          ("en_NZ.UTF-8", "de DE.UTF-8"), ("test_accents.UTF-8", f"{longest}.UTF-8"),
          ("test_accents.UTF-8", f"{too_long}.UTF-8"), ("test.EUC-JP", f"{longest}.EUC-JP"),
          ("test.EUC-JP", f"{too_long}.EUC-JP"), ("test_latin1.ISO-8859-1", "noctype.ISO-8859-1")]

# Shift_JIS and Big5, whose trail bytes include ASCII's, are not ISO C
# compliant.
options = ["--no-warnings=ascii"]
if big_endian:
    made += [("C", "UTF-8", "C.UTF-8"), ("it_IT", "UTF-8", "it_IT.UTF-8"),
             ("it_IT", "ISO-8859-1", "it_IT.ISO-8859-1")]
    options.append("--big-endian")


def make(entry):
    source, charmap, name = entry
    done = subprocess.run(["localedef", *options, "-i", source, "-f", charmap,
                           os.path.join(output, name)], capture_output=True, text=True)
    # localedef exits 1 after a warning, such as SHIFT_JIS's "not ASCII
    # compatible" without the option above, and makes the locale all the
    # same: what counts is the folder.
    if not os.path.exists(os.path.join(output, name, "LC_TIME")):
        return (f"localedef {' '.join(options)} made no {name} ({done.returncode}):\n"
                f"{done.stdout}{done.stderr}")
    return None


with ThreadPoolExecutor(8) as pool:
    failures = [failure for failure in pool.map(make, made) if failure]
if failures:
    sys.exit("\n".join(failures))
for original, name in COPIES:
    shutil.copytree(os.path.join(output, original), os.path.join(output, name))
os.remove(os.path.join(output, "noctype.ISO-8859-1", "LC_CTYPE"))
with open(made_from, "w") as file:
    file.write(digest)
print(f"{len(made) + len(COPIES)} locales in {output}")
