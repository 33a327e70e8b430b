"""Sessions: both display tables of a caller's own, read whole with their ids."""

from __future__ import annotations

import codecs
import ctypes
import operator
import struct
import threading
from typing import Any, Callable, Dict, List, NamedTuple, Optional, Tuple, Union

from . import _library as c
from ._records import ImageProp, ShootingPrm, record_of

OK = 0
END = -1
ERROR_ARGUMENT = -2
ERROR_LANGUAGE = -3
ERROR_LOCALE = -4
ERROR_MEMORY = -5
ERROR_CODESET = -6

TABLE_SHOOTING = 0
TABLE_IMAGE = 1

_ENCODING_UTF8 = 0
_ENCODING_SYSTEM = 1


def result_text(code: int) -> str:
    """What a result of the library means, in its words (KvxResultText)."""
    return c.ResultText(code).decode("ascii")


class Error(Exception):
    """A failure the C library reported; `code` is its result (ERROR_*)."""

    def __init__(self, code: int, message: str) -> None:
        super().__init__(f"{message}: {result_text(code)} ({code})")
        self.code = code


class Row(NamedTuple):
    """One row of a display table, its texts whole, with their catalogue ids."""

    index: int
    name: str
    value: str
    unit: str
    name_id: int
    value_id: int
    unit_id: int


_new_row = tuple.__new__
_first = operator.itemgetter(0)


class _Rest(tuple):
    """A row's index, name, unit and ids, whose value is read anew each time."""
_string_at = ctypes.string_at

# KvxRow as struct reads it: the ctypes layout, padded to its size.
_ROW_FORMAT = "@4i3P3i"
_ROW_FORMAT += f"{ctypes.sizeof(c.records.KvxRow) - struct.calcsize(_ROW_FORMAT)}x"
_ROW = struct.Struct(_ROW_FORMAT)
_ROW_SIZE = _ROW.size
assert _ROW_SIZE == ctypes.sizeof(c.records.KvxRow)
_ROW_BYTES = struct.Struct(f"{_ROW_SIZE}s")
# KvxRow in address-wide words (7 on 64-bit, 10 on 32-bit), Value the word
# the rows' Value pointers are in.
_WORD = ctypes.sizeof(ctypes.c_void_p)
_ROW_WORDS = _ROW_SIZE // _WORD
_VALUE_WORD = c.records.KvxRow.Value.offset // _WORD
assert _ROW_WORDS * _WORD == _ROW_SIZE
# A session's rows cached, at most: a few pictures' worth of distinct rows.
_ROW_CACHE_LIMIT = 4096
# Room for the longer table; the library says how many rows it wrote.
_ROW_CAPACITY = 64

ShootingInput = Union[ShootingPrm, dict, bytes, bytearray, memoryview, None]
ImageInput = Union[ImageProp, dict, bytes, bytearray, memoryview, None]


def _not_a_record(kind: Any, record: Any) -> TypeError:
    return TypeError(
        f"expected a {kind.__name__}, a dict, bytes or None, not {type(record).__name__}"
    )


class Session:
    """Both display tables of the caller's own, in one language and encoding.

    language     a tag of languages() ("it", "en" ...) or another name the
                 library reads as one ("en-GB", "IT"); None = the library's
                 own. `language` keeps it as given.
    encoding     "utf-8" (the default), or "system" for the nine functions'
                 encoding, which text_encoding then names. Record texts given
                 as str are encoded in it, the rows' texts decoded from it.
    date_locale  None = the user's date and time formats; else a locale name
                 ("de_DE", "de-DE", "de_DE.UTF-8").

    A session may be used from any thread; its calls are serialised by a lock
    of its own, so that one thread may close it while another uses it. For
    work on several threads at once, open a session a thread (rows_many).
    """

    def __init__(
        self,
        language: Optional[str] = None,
        encoding: str = "utf-8",
        date_locale: Optional[str] = None,
    ) -> None:
        self._handle: Optional[int] = None
        self._lock = threading.Lock()
        if isinstance(encoding, str) and encoding.lower().replace("_", "-") in ("utf-8", "utf8"):
            code = _ENCODING_UTF8
        elif encoding == "system":
            code = _ENCODING_SYSTEM
        else:
            raise ValueError(f'encoding must be "utf-8" or "system", not {encoding!r}')
        options = c.records.KvxSessionOptions()
        options.Size = ctypes.sizeof(options)
        options.Language = _option_text(language, "language")
        options.Encoding = code
        options.DateLocale = _option_text(date_locale, "date_locale")
        handle = ctypes.c_void_p()
        result = c.OpenSession(ctypes.byref(options), ctypes.byref(handle))
        if result != OK:
            raise Error(
                result,
                f"cannot open a session (language {language!r}, date locale {date_locale!r})",
            )
        # The texts' encoding as the library names it, and Python's codec of it.
        name = c.SessionEncoding(handle.value).decode("ascii")
        try:
            self._codec = codecs.lookup(name).name
        except LookupError:
            c.CloseSession(handle.value)
            raise LookupError(
                f"the session's texts are in {name}, which Python has no codec for;"
                ' open it with encoding="utf-8"'
            ) from None
        self._handle = handle.value
        self.text_encoding = name
        self.language = language if language else languages()[0]
        self.encoding = "utf-8" if code == _ENCODING_UTF8 else "system"
        self.date_locale = date_locale
        self._rows = (c.records.KvxRow * _ROW_CAPACITY)()
        self._rows_at = ctypes.addressof(self._rows)
        size = ctypes.sizeof(self._rows)
        self._raw = (ctypes.c_char * size).from_buffer(self._rows)
        self._texts_of_rows = (ctypes.c_char_p * (size // _WORD)).from_buffer(self._rows)
        # Catalogue texts by their address, which stays while the library is loaded.
        self._catalogue: Dict[int, str] = {}
        # Rows by their KvxRow bytes: [0] for all=False, [1] for all=True.
        self._row_cache: Tuple[Dict[bytes, Any], Dict[bytes, Any]] = ({}, {})

    def __enter__(self) -> "Session":
        return self

    def __exit__(self, *exc: Any) -> None:
        self.close()

    def __del__(self) -> None:
        # A half-made session (a failed open) has no lock yet.
        if getattr(self, "_handle", None) is not None:
            self.close()

    def close(self) -> None:
        """Frees the session; later calls raise ValueError. Closing twice does nothing."""
        with self._lock:
            handle, self._handle = self._handle, None
            if handle is not None:
                c.CloseSession(handle)

    @property
    def closed(self) -> bool:
        return self._handle is None

    def shooting_rows(self, record: ShootingInput, all: bool = False) -> List[Row]:
        """Sets the shooting table from `record` and returns its rows.

        record  a ShootingPrm, its dict form, its file's bytes, or None
                (every row without value).
        all     also the rows without value, whose three texts are empty.
        """
        prm = record_of(ShootingPrm, record, _not_a_record, dict, encoding=self._codec)
        pointer = None if prm is None else ctypes.addressof(prm)
        return self._set_and_read(c.SessionSetShootingPrm, pointer, TABLE_SHOOTING, all)

    def image_rows(self, record: ImageInput, all: bool = False) -> List[Row]:
        """Sets the image-property table from `record` and returns its rows (as shooting_rows)."""
        prop = record_of(ImageProp, record, _not_a_record, dict, encoding=self._codec)
        pointer = None if prop is None else ctypes.addressof(prop)
        return self._set_and_read(c.SessionSetImageProp, pointer, TABLE_IMAGE, all)

    def make_image_prop(self, *args: Any, **kwargs: Any) -> ImageProp:
        """kvpropst.make_image_prop: the builder needs no session and shares nothing."""
        from ._builder import make_image_prop

        return make_image_prop(*args, **kwargs)

    def _set_and_read(
        self, set_table: Callable[..., int], pointer: Any, table: int, all: bool
    ) -> List[Row]:
        with self._lock:
            handle = self._handle
            if handle is None:
                raise ValueError("the session is closed")
            set_table(handle, pointer)
            count = c.SessionGetRows(handle, table, self._rows_at, _ROW_CAPACITY)
            if count < 0:  # pragma: no cover - the arguments are ours
                raise Error(count, "cannot read the rows")
            return self._decode(min(count, _ROW_CAPACITY), all)

    def _decode(self, count: int, all: bool) -> List[Row]:
        # A row whose texts are all catalogue texts is the same Row whenever
        # its KvxRow bytes are (the texts' addresses are static): such rows
        # come from a cache by those bytes, in one pass of C loops. A row
        # with a value the library wrote is cached without it (a _Rest),
        # and its value read anew. A row without texts is cached as False
        # where only rows with texts are asked for, so that filter drops it.
        cache = self._row_cache[all]
        if len(cache) > _ROW_CACHE_LIMIT:
            cache.clear()
        keys = list(map(_first, _ROW_BYTES.iter_unpack(self._raw[: count * _ROW_SIZE])))
        found = list(map(cache.get, keys))
        values = None
        for k, row in enumerate(found):
            if row.__class__ is not Row and row is not False:
                if row is None:
                    row = self._first_seen(keys[k], cache, all)
                    if row.__class__ is not _Rest:
                        found[k] = row
                        continue
                if values is None:
                    values = self._texts_of_rows[_VALUE_WORD : _ROW_WORDS * count : _ROW_WORDS]
                index, name, unit, name_id, value_id, unit_id = row
                value = values[k].decode(self._codec, "replace")
                found[k] = _new_row(Row, (index, name, value, unit, name_id, value_id, unit_id))
        return found if all else list(filter(None, found))

    def _first_seen(self, key: bytes, cache: Dict[bytes, Any], all: bool) -> Any:
        """A row not cached yet: its Row, or the _Rest of it when its value is written text."""
        index, name_id, value_id, unit_id, name_at, value_at, unit_at, name_length, value_length, unit_length = _ROW.unpack(
            key
        )
        name = self._text(name_id, name_at, name_length)
        unit = self._text(unit_id, unit_at, unit_length)
        if (name_id <= 0 and name_length) or (unit_id <= 0 and unit_length):
            # Only catalogue names and units are known; read anything else whole.
            value = self._text(0, value_at, value_length)
            return _new_row(Row, (index, name, value, unit, name_id, value_id, unit_id))
        if value_id <= 0 and value_length:
            rest = cache[key] = _Rest((index, name, unit, name_id, value_id, unit_id))
            return rest
        value = self._text(value_id, value_at, value_length)
        row = _new_row(Row, (index, name, value, unit, name_id, value_id, unit_id))
        shown = cache[key] = row if all or name or value or unit else False
        return shown

    def _text(self, text_id: int, address: int, length: int) -> str:
        if not length:
            return ""
        if text_id <= 0:
            return _string_at(address, length).decode(self._codec, "replace")
        text = self._catalogue.get(address)
        if text is None:
            text = _string_at(address, length).decode(self._codec, "replace")
            self._catalogue[address] = text
        return text

    def __repr__(self) -> str:
        state = "closed" if self._handle is None else "open"
        return f"<kvpropst.Session {self.language} {self.encoding} {state}>"


def _option_text(value: Optional[str], what: str) -> Optional[bytes]:
    if value is None:
        return None
    if not isinstance(value, str):
        raise TypeError(f"{what} must be a text or None, not {type(value).__name__}")
    if "\0" in value or not value.isascii():
        raise ValueError(f"{what} {value!r} is no language or locale name")
    return value.encode("ascii")


def languages() -> List[str]:
    """The languages of the library's catalogues, its own first."""
    return c.GetLanguages().decode("ascii").split()


def version() -> str:
    """The library's version, "1.2.0"."""
    return c.GetVersion().decode("ascii")
