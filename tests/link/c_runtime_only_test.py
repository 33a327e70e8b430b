#!/usr/bin/env python3
"""Fails, naming the library or symbol, when the shared library depends on
more than the C runtime: a NEEDED entry beyond libc and libm, or an
undefined symbol of the C++ runtime or the unwinder.

    c_runtime_only_test.py LIBRARY READELF NM SANITIZE

The sanitizer build (SANITIZE a true CMake boolean) also needs the
sanitizer runtimes, and its driver adds libstdc++ for
UndefinedBehaviorSanitizer's own use; their interceptors leave the C
runtime's symbols unversioned. The symbol check holds there too: nothing of
the C++ runtime may be called by the library itself.
"""

import re
import subprocess
import sys

library, readelf, nm, sanitize = sys.argv[1:5]
sanitize = sanitize.upper() in ("1", "ON", "TRUE", "YES", "Y")
allowed = [r"libc\.so\.6", r"libm\.so\.6"]
if sanitize:
    allowed += [r"libasan\.so\.[0-9]+", r"libubsan\.so\.[0-9]+", r"libstdc\+\+\.so\.6"]

dynamic = subprocess.run([readelf, "-d", library], capture_output=True, text=True, check=True)
offending = [f"NEEDED {needed}" for needed in re.findall(r"\(NEEDED\)[^\n]*\[([^]]+)\]",
                                                          dynamic.stdout)
             if not any(re.fullmatch(pattern, needed) for pattern in allowed)]

undefined = subprocess.run([nm, "-D", "--undefined-only", library], capture_output=True, text=True,
                           check=True)
for line in undefined.stdout.splitlines():
    match = re.fullmatch(r" *([UVWvw]) ([^ @]+)(?:@+([^ ]+))?", line)
    if not match:
        continue
    kind, name, version = match.groups()
    symbol = f"{name}@{version}" if version else name
    # The C runtime's own __cxa_ functions are not the C++ runtime's.
    if re.match(r"_Z|__gxx_|_Unwind_", name) or (
            name.startswith("__cxa_") and name not in ("__cxa_finalize", "__cxa_atexit")):
        offending.append(symbol)
    elif version and not version.startswith("GLIBC_"):
        offending.append(symbol)
    elif not version and kind == "U" and not sanitize:
        # Anything the C runtime defines carries its version.
        offending.append(f"{name} (unversioned)")

if offending:
    sys.exit(f"{library} needs more than the C runtime:\n  " + "\n  ".join(offending))
print(f"{library}: C runtime only")
