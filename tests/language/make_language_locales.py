#!/usr/bin/env python3
"""Makes, with localedef, the locale LOCALE in each of CODESETS, as
OUTPUT/LOCALE.CODESET, into OUTPUT, the folder the language test's codeset
runs give as LOCPATH.

  make_language_locales.py OUTPUT LOCALE CODESET...
"""

import os
import shutil
import subprocess
import sys

output, locale, codesets = sys.argv[1], sys.argv[2], sys.argv[3:]
shutil.rmtree(output, ignore_errors=True)
os.makedirs(output)
# Side by side. Shift_JIS and Big5, whose trail bytes include ASCII's, are
# not ISO C compliant.
runs = [subprocess.Popen(["localedef", "--no-warnings=ascii", "-i", locale, "-f", codeset,
                          os.path.join(output, f"{locale}.{codeset}")],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        for codeset in codesets]
said = "".join(run.communicate()[0] for run in runs)
# localedef exits 1 after a warning and still makes the locale: its folder
# tells.
for codeset in codesets:
    if not os.path.exists(os.path.join(output, f"{locale}.{codeset}", "LC_CTYPE")):
        sys.exit(f"localedef made no {locale}.{codeset}:\n{said}")
