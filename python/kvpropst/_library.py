"""Finding and loading the C library, and the prototypes of its functions."""

from __future__ import annotations

import ctypes
import os
import sys
from pathlib import Path
from typing import Any, List, Tuple

from . import _records as records

# The file a program loads, by its SONAME where the platform has one.
if sys.platform == "win32":
    LIBRARY_NAME = "KvPropSt.dll"
elif sys.platform == "darwin":
    LIBRARY_NAME = "libKvPropSt.1.dylib"
else:
    LIBRARY_NAME = "libKvPropSt.so.1"

# The package calls 1.2's functions (the records "not given", the result
# texts, the sessions' encodings); an earlier library lacks them.
REQUIRED_VERSION = (1, 2)


def _candidates() -> Tuple[List[Tuple[str, str]], List[str]]:
    """(what, path or name) in the order they are tried, and the places without a library."""
    chosen = os.environ.get("KVPROPST_LIBRARY")
    if chosen:
        return [("KVPROPST_LIBRARY", chosen)], []
    beside = Path(__file__).resolve().parent / LIBRARY_NAME
    system = ("the system's loader", LIBRARY_NAME)
    if beside.exists():
        return [("beside the package", str(beside)), system], []
    return [system], [f"beside the package: no {beside}"]


def _load() -> ctypes.CDLL:
    tried, failures = _candidates()
    for what, path in tried:
        try:
            library = ctypes.CDLL(path)
        except OSError as error:
            failures.append(f"{what}: {path} ({error})")
            continue
        problem = _check(library)
        if problem is None:
            return library
        failures.append(f"{what}: {path} ({problem})")
    raise ImportError(
        "kvpropst: cannot load the KvPropSt library; tried "
        + "; ".join(failures)
        + ". Install the library (the Debian package libkvpropst1, or a wheel that holds it),"
        " or set KVPROPST_LIBRARY to its file."
    )


def _check(library: ctypes.CDLL) -> "str | None":
    try:
        get_version = library.KvxGetVersion
        library.KvxSessionEncoding  # noqa: B018 (present in every 1.2 library)
    except AttributeError as error:
        return f"not a KvPropSt {REQUIRED_VERSION[0]}.{REQUIRED_VERSION[1]} library: {error}"
    get_version.restype = ctypes.c_char_p
    get_version.argtypes = []
    text = get_version() or b""
    try:
        major, minor = (int(part) for part in text.decode("ascii").split(".")[:2])
    except ValueError:
        return f"version {text!r} not understood"
    if major != REQUIRED_VERSION[0] or minor < REQUIRED_VERSION[1]:
        return f"version {text.decode('ascii')}, this package needs {REQUIRED_VERSION[0]}.{REQUIRED_VERSION[1]} or later of {REQUIRED_VERSION[0]}.x"
    return None


lib = _load()


def _loaded_file() -> str:
    """The file the library was loaded from, where the platform tells it."""
    name = getattr(lib, "_name", LIBRARY_NAME)
    try:
        with open("/proc/self/maps", encoding="utf-8", errors="replace") as maps:
            for line in maps:
                file = line.split(None, 5)[-1].strip() if line.count(" ") >= 5 else ""
                if os.path.basename(file).startswith("libKvPropSt.so"):
                    return file
    except OSError:
        pass
    return name


def __getattr__(name: str) -> Any:
    # path, the loaded file, read from the process's maps only when asked.
    if name == "path":
        return _loaded_file()
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")


_i32 = ctypes.c_int32
_u32 = ctypes.c_uint32
_void_p = ctypes.c_void_p


# The same library, its calls holding the GIL: a session call takes less
# than a microsecond, less than handing the GIL to another thread and back
# costs (docs/python.md has the figures).
held = ctypes.PyDLL(getattr(lib, "_name", LIBRARY_NAME), handle=lib._handle)


def _declare(name: str, restype: Any, *argtypes: Any, library: Any = lib) -> Any:
    function = getattr(library, name)
    function.restype = restype
    function.argtypes = list(argtypes)
    return function


_P = ctypes.POINTER
OpenSession = _declare(
    "KvxOpenSession", _i32, _P(records.KvxSessionOptions), _P(_void_p)
)
CloseSession = _declare("KvxCloseSession", None, _void_p)
# Records and rows by address: the session passes its own structures only,
# and a plain address is the quickest argument ctypes converts. The builder,
# which may read long streams and calls back into Python, lets the GIL go.
SessionSetShootingPrm = _declare(
    "KvxSessionSetShootingPrm", _i32, _void_p, _void_p, library=held
)
SessionSetImageProp = _declare("KvxSessionSetImageProp", _i32, _void_p, _void_p, library=held)
SessionGetRows = _declare("KvxSessionGetRows", _i32, _void_p, _i32, _void_p, _i32, library=held)
GetVersion = _declare("KvxGetVersion", ctypes.c_char_p)
GetLanguages = _declare("KvxGetLanguages", ctypes.c_char_p)
InitShootingPrm = _declare("KvxInitShootingPrm", None, _P(records.ShootingPrm))
InitImageProp = _declare("KvxInitImageProp", None, _P(records.ImageProp))
ResultText = _declare("KvxResultText", ctypes.c_char_p, _i32)
SessionEncoding = _declare("KvxSessionEncoding", ctypes.c_char_p, _void_p)
MakeImageProp = _declare(
    "KvxMakeImageProp",
    _i32,
    _P(records.ShotRecord),
    _P(records.ExposureRecord),
    ctypes.c_char_p,
    _P(records.ImageRecord),
    _P(records.MovieRecord),
    _P(records.PropSource),
    _P(records.PropSource),
    _P(records.PropSource),
    _P(records.PropSource),
    ctypes.c_char_p,
    ctypes.c_char_p,
    ctypes.c_char_p,
    _i32,
    _i32,
    _u32,
    _u32,
    _i32,
    _i32,
    _P(records.ImageProp),
)
