"""The records of kvpropst.h as ctypes structures, with their dict and bytes forms.

Each data record lists the header's fields in its order, packed as the header
packs them, as _record_table.py (made from common/records.json) describes
them, so that offsets and sizes are the C ones on every platform
(python/tests/test_layout.py compares them with a C program's). The dict
form is the JSON form of docs/json.md; the bytes form is the kvpropst tool's
record file, little-endian on every host.
"""

from __future__ import annotations

import ctypes
import math
from typing import Any, Callable, Dict, Iterable, List, Mapping, Optional, Tuple, Type, TypeVar, Union

from ._record_table import RECORDS, TYPES

NONE16 = 0xFFFF

Text = Union[str, bytes]
R = TypeVar("R", bound="_Record")

_u8 = ctypes.c_uint8
_u16 = ctypes.c_uint16
_u32 = ctypes.c_uint32
_i32 = ctypes.c_int32
_f32 = ctypes.c_float
_char = ctypes.c_char

_CTYPES: Dict[str, Any] = {"u8": _u8, "u16": _u16, "u32": _u32, "i32": _i32, "f32": _f32, "char": _char}
# Ranges by ctypes type and by the description's type name.
_RANGES_OF: Dict[str, Tuple[int, int]] = {
    name: (kind["min"], kind["max"]) for name, kind in TYPES.items() if "min" in kind
}
_RANGES: Dict[Any, Tuple[int, int]] = {_CTYPES[name]: span for name, span in _RANGES_OF.items()}
_FLOAT_MAX = 3.4028234663852886e38


class FieldError(ValueError):
    """A value of a record's dict form that does not fit: `path` names the field."""

    def __init__(self, path: str, what: str) -> None:
        super().__init__(f"{path}: {what}" if path else what)
        self.path = path
        self.what = what

    def inside(self, outer: str) -> "FieldError":
        """The same error for the field as part of `outer`."""
        return FieldError(f"{outer}.{self.path}" if self.path else outer, self.what)


def integer(value: Any, path: str, low: int, high: int) -> int:
    """An integer of the JSON form: a number, or a text "0x..."."""
    if isinstance(value, bool) or not isinstance(value, (int, str)):
        if isinstance(value, float) and value.is_integer() and not low <= value <= high:
            raise FieldError(path, f"value {value!r} is out of range ({low} to {high})")
        raise FieldError(path, "expected an integer")
    if isinstance(value, str):
        digits = value[2:]
        if len(value) < 3 or value[:2] not in ("0x", "0X"):
            raise FieldError(path, 'expected an integer or a text "0x..."')
        if not all(c in "0123456789abcdefABCDEF" for c in digits):
            raise FieldError(path, f"{value!r} is not a hexadecimal number")
        number = int(digits, 16)
    else:
        number = int(value)
    if not low <= number <= high:
        raise FieldError(path, f"value {value} is out of range ({low} to {high})")
    return number


def float32(value: Any, path: str) -> float:
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise FieldError(path, "expected a number")
    number = float(value) if not isinstance(value, int) or abs(value) < 2**1024 else math.inf
    if not math.isfinite(number) or abs(number) > _FLOAT_MAX:
        raise FieldError(path, f"value {value!r} is out of range of a 32-bit float")
    return number


def text_bytes(value: Any, path: str, room: int, encoding: str) -> bytes:
    """A text for a field of `room` bytes, its terminating zero included."""
    if isinstance(value, str):
        try:
            data = value.encode(encoding, "surrogateescape")
        except UnicodeEncodeError:
            raise FieldError(path, f"text has characters that {encoding} cannot hold") from None
    elif isinstance(value, (bytes, bytearray, memoryview)):
        data = bytes(value)
    else:
        raise FieldError(path, "expected a text")
    if b"\0" in data:
        raise FieldError(path, "text holds a zero character")
    if len(data) >= room:
        raise FieldError(path, f"text of {len(data)} bytes is too long (at most {room - 1})")
    return data


def _decoded(data: bytes, encoding: str) -> str:
    return data.decode(encoding, "surrogateescape")


_DATA = (bytes, bytearray, memoryview)


def record_of(
    kind: Type[R],
    value: Any,
    refuse: Callable[[Any, Any], Exception],
    mapping: Any = Mapping,
    data: Tuple[Any, ...] = _DATA,
    encoding: str = "utf-8",
    path: Optional[str] = None,
) -> Optional[R]:
    """A record of `kind` from the record, its dict form (a `mapping`) or its
    bytes (one of `data`); None for None, refuse(kind, value) raised for
    anything else. With `path`, a FieldError of the dict form names its field
    inside `path`.
    """
    if value is None or isinstance(value, kind):
        return value
    if isinstance(value, mapping):
        try:
            return kind.from_dict(value, encoding)
        except FieldError as error:
            if path is None:
                raise
            raise error.inside(path) from None
    if isinstance(value, data):
        return kind.from_bytes(value)
    raise refuse(kind, value)


def _fields(name: str, **records: Any) -> List[Tuple[str, Any]]:
    """The ctypes fields of a record of the description; `records` the structures it holds."""
    fields = []
    for field in RECORDS[name]["fields"]:
        kind = records.get(field["type"]) or _CTYPES[field["type"]]
        count = field["count"]
        fields.append((field["name"], kind * count if count > 1 or kind is _char else kind))
    return fields


def _narrow(number: int, path: str, values: Mapping[str, Any]) -> int:
    """`number` within the field's narrower range of values."""
    if number != values["or"] and not values["min"] <= number <= values["max"]:
        raise FieldError(
            path,
            f"value {number} is out of range ({values['min']} to {values['max']}, "
            f"or {values['or']} for {values['orMeans']})",
        )
    return number


class _Record:
    """What the six data records share: their dict and bytes forms."""

    # The fields the dict form sets one by one: neither reserved nor read in
    # a form of their own (a list of records).
    _plain: Tuple[str, ...] = ()
    # "Not given" values of the fields that have one; the others are 0. The
    # library's records (ShootingPrm, ImageProp) take its own instead.
    _defaults: Dict[str, Any] = {}
    _not_given: Dict[str, Any] = {}
    # Fields of a narrower range than their type's, and the rules between fields.
    _narrowed: Tuple[Tuple[str, Mapping[str, Any]], ...] = ()
    _checks: Tuple[Mapping[str, Any], ...] = ()
    _file_twin: Any = None

    @classmethod
    def _plain_fields(cls) -> Iterable[Tuple[str, Any]]:
        for name, kind in cls._fields_:  # type: ignore[attr-defined]
            if name in cls._plain:
                yield name, kind

    @classmethod
    def defaults(cls: Type[R]) -> R:
        """The record with every field "not given" where it has such a value, else 0
        (for ShootingPrm and ImageProp the library's, KvxInitShootingPrm and KvxInitImageProp)."""
        from . import _library

        record = cls()
        init = getattr(_library, f"Init{cls.__name__}", None)
        if init is not None:
            init(record)
            return record
        for name, value in cls._defaults.items():
            if isinstance(value, list):
                getattr(record, name)[:] = value
            else:
                setattr(record, name, value)
        return record

    @classmethod
    def from_dict(cls: Type[R], fields: Mapping[str, Any], encoding: str = "utf-8") -> R:
        """The record from its JSON form (docs/json.md): the header's field names.

        Fields left out keep their "not given" value; texts are encoded with
        `encoding` (bytes are taken as they are). An unknown field, a value
        out of its field's range or of the wrong type raises ValueError
        naming the field.
        """
        if not isinstance(fields, Mapping):
            raise TypeError(f"{cls.__name__}.from_dict takes a mapping, not {type(fields).__name__}")
        record = cls.defaults()
        known = dict(cls._plain_fields())
        special = cls._special_fields()
        for name, value in fields.items():
            if name in special:
                continue
            kind = known.get(name) if isinstance(name, str) else None
            if kind is None:
                raise FieldError("", f"unknown field {name!r} of {cls.__name__}")
            record._store(name, kind, value, name, encoding)
        record._read_special(fields, encoding)
        record._check()
        return record

    def _store(self, name: str, kind: Any, value: Any, path: str, encoding: str) -> None:
        if kind in _RANGES:
            setattr(self, name, integer(value, path, *_RANGES[kind]))
        elif kind is _f32:
            setattr(self, name, float32(value, path))
        elif issubclass(kind, ctypes.Array) and kind._type_ is _char:
            data = text_bytes(value, path, kind._length_, encoding)
            ctypes.memset(ctypes.addressof(self) + getattr(type(self), name).offset, 0, kind._length_)
            setattr(self, name, data)
        elif issubclass(kind, ctypes.Array) and kind._type_ in _RANGES:
            if not isinstance(value, (list, tuple)):
                raise FieldError(path, "expected a list")
            if len(value) > kind._length_:
                raise FieldError(
                    path, f"list of {len(value)} entries is too long (at most {kind._length_})"
                )
            low, high = _RANGES[kind._type_]
            array = getattr(self, name)
            for k, item in enumerate(value):
                array[k] = integer(item, f"{path}[{k}]", low, high)
        else:  # pragma: no cover - every field kind is handled above
            raise TypeError(f"no dict form for {name}")

    @classmethod
    def _special_fields(cls) -> Tuple[str, ...]:
        return ()

    def _read_special(self, fields: Mapping[str, Any], encoding: str) -> None:
        pass

    def _check(self) -> None:
        for name, values in self._narrowed:
            _narrow(getattr(self, name), name, values)
        for check in self._checks:
            given = any(getattr(self, name) != self._not_given[name] for name in check["whenGiven"])
            if given and getattr(self, check["field"]) == 0:
                raise FieldError(check["field"], check["message"])

    def to_dict(self, encoding: str = "utf-8") -> Dict[str, Any]:
        """The JSON form: every field but the reserved ones.

        Texts are decoded with `encoding`, bytes it cannot decode kept as
        surrogate escapes, so that from_dict gives the same record back.
        """
        result: Dict[str, Any] = {}
        for name, kind in self._plain_fields():
            value = getattr(self, name)
            if isinstance(value, bytes):
                result[name] = _decoded(value, encoding)
            elif isinstance(value, ctypes.Array):
                result[name] = list(value)
            else:
                result[name] = value
        return result

    @classmethod
    def from_bytes(cls: Type[R], data: Union[bytes, bytearray, memoryview]) -> R:
        """The record from the bytes of its file: the header's layout, little-endian."""
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"{cls.__name__}.from_bytes takes bytes, not {type(data).__name__}")
        data = memoryview(data).cast("B")
        size = ctypes.sizeof(cls)
        if len(data) != size:
            raise ValueError(f"{cls.__name__} needs {size} bytes, not {len(data)}")
        twin = cls._file_twin.from_buffer_copy(data)
        return convert(twin, cls)

    def to_bytes(self) -> bytes:
        """The bytes of the record's file: the header's layout, little-endian."""
        return bytes(convert(self, type(self)._file_twin))

    def __eq__(self, other: object) -> bool:
        if type(other) is not type(self):
            return NotImplemented
        return bytes(self) == bytes(other)  # type: ignore[call-overload]

    __hash__ = None  # type: ignore[assignment]  # a record is changed in place

    def __repr__(self) -> str:
        return f"{type(self).__name__}.from_dict({self.to_dict()!r})"


def convert(source: Any, target: Type[Any]) -> Any:
    """`source` as a record of `target`, a twin of another byte order, field by field."""
    if type(source)._fields_ is target._fields_:  # the same layout and order
        return target.from_buffer_copy(source)
    result = target()
    _copy_fields(source, result)
    return result


def _copy_fields(source: Any, target: Any) -> None:
    base_source, base_target = ctypes.addressof(source), ctypes.addressof(target)
    for (name, kind), (_, target_kind) in zip(type(source)._fields_, type(target)._fields_):
        element = kind._type_ if issubclass(kind, ctypes.Array) else kind
        offset = getattr(type(source), name).offset
        if element in (_char, _u8):
            ctypes.memmove(base_target + offset, base_source + offset, ctypes.sizeof(kind))
        elif issubclass(kind, ctypes.Array) and issubclass(element, ctypes.Structure):
            for k in range(kind._length_):
                _copy_fields(getattr(source, name)[k], getattr(target, name)[k])
        elif issubclass(kind, ctypes.Array):
            getattr(target, name)[:] = getattr(source, name)[:]
        else:
            setattr(target, name, getattr(source, name))


def twin(cls: Type[Any], base: Type[Any]) -> Type[Any]:
    """`cls` laid out the same in the byte order of `base` (Little-/BigEndianStructure)."""
    if issubclass(cls, base):
        return cls
    fields = []
    for name, kind in cls._fields_:
        if issubclass(kind, ctypes.Array) and hasattr(kind._type_, "_fields_"):
            kind = twin(kind._type_, base) * kind._length_
        elif hasattr(kind, "_fields_"):
            kind = twin(kind, base)
        fields.append((name, kind))
    namespace = {"_fields_": fields}
    if hasattr(cls, "_pack_"):
        namespace["_pack_"] = cls._pack_
    made = type(f"{cls.__name__}_{base.__name__}", (base,), namespace)
    assert ctypes.sizeof(made) == ctypes.sizeof(cls)
    return made


def _described(cls: Type[R]) -> Type[R]:
    """The record with what the description says of its fields, and its file's twin."""
    fields = RECORDS[cls.__name__]["fields"]
    plain = [field for field in fields if not field["reserved"] and field["type"] in _CTYPES]
    cls._plain = tuple(field["name"] for field in plain)
    cls._not_given = {field["name"]: field["notGiven"] for field in plain}
    cls._defaults = {
        field["name"]: [field["notGiven"]] * field["count"] if field["count"] > 1 else field["notGiven"]
        for field in plain
        if field["notGiven"] not in (0, "")
    }
    cls._narrowed = tuple((field["name"], field["values"]) for field in plain if field["values"])
    cls._checks = tuple(RECORDS[cls.__name__]["checks"])
    cls._file_twin = twin(cls, ctypes.LittleEndianStructure)
    return cls


class KvxCustomFuncEntry(ctypes.Structure):
    _pack_ = RECORDS["KvxCustomFuncEntry"]["pack"]
    _fields_ = _fields("KvxCustomFuncEntry")


_ENTRY_NUMBERS = next(f for f in RECORDS["KvxCustomFuncEntry"]["fields"] if f["name"] == "Number")["values"]
_FUNCTIONS = next(f for f in RECORDS["ShootingPrm"]["fields"] if f["name"] == "CustomFunc")["count"]


@_described
class ShootingPrm(_Record, ctypes.Structure):
    """The shooting-parameter record, 332 bytes."""

    _pack_ = RECORDS["ShootingPrm"]["pack"]
    _fields_ = _fields("ShootingPrm", KvxCustomFuncEntry=KvxCustomFuncEntry)

    @classmethod
    def _special_fields(cls) -> Tuple[str, ...]:
        return ("CustomFunc", "CustomFunctions")

    def _read_special(self, fields: Mapping[str, Any], encoding: str) -> None:
        if "CustomFunc" in fields and "CustomFunctions" in fields:
            raise FieldError("", "give either CustomFunc or CustomFunctions, not both")
        if "CustomFunctions" in fields:
            if "LastCustomFuncNumber" in fields or "LastCustomFuncSetting" in fields:
                raise FieldError(
                    "CustomFunctions", "includes the last entry; leave out LastCustomFunc*"
                )
            self._read_functions(fields["CustomFunctions"], "CustomFunctions", _FUNCTIONS + 1)
        if "CustomFunc" in fields:
            self._read_functions(fields["CustomFunc"], "CustomFunc", _FUNCTIONS)

    def _read_functions(self, entries: Any, path: str, capacity: int) -> None:
        if not isinstance(entries, (list, tuple)):
            raise FieldError(path, "expected a list")
        if len(entries) > capacity:
            raise FieldError(
                path, f"list of {len(entries)} entries is too long (at most {capacity})"
            )
        for k, entry in enumerate(entries):
            item = f"{path}[{k}]"
            if not isinstance(entry, Mapping):
                raise FieldError(item, "expected an object")
            number, setting = NONE16, 0
            for key, value in entry.items():
                if key == "Number":
                    number = _function_number(value, f"{item}.Number")
                elif key == "Setting":
                    setting = integer(value, f"{item}.Setting", 0, 0xFFFF)
                else:
                    raise FieldError(item, f"unknown field {key!r}")
            if k < _FUNCTIONS:
                self.CustomFunc[k].Number, self.CustomFunc[k].Setting = number, setting
            else:
                self.LastCustomFuncNumber, self.LastCustomFuncSetting = number, setting

    def to_dict(self, encoding: str = "utf-8") -> Dict[str, Any]:
        result = super().to_dict(encoding)
        result["CustomFunc"] = [
            {"Number": entry.Number, "Setting": entry.Setting} for entry in self.CustomFunc
        ]
        return result


def _function_number(value: Any, path: str) -> int:
    return _narrow(integer(value, path, *_RANGES_OF["u16"]), path, _ENTRY_NUMBERS)


@_described
class ImageProp(_Record, ctypes.Structure):
    """The image-property record, 1196 bytes."""

    _pack_ = RECORDS["ImageProp"]["pack"]
    _fields_ = _fields("ImageProp")


@_described
class ShotRecord(_Record, ctypes.Structure):
    _pack_ = RECORDS["ShotRecord"]["pack"]
    _fields_ = _fields("ShotRecord")


@_described
class ExposureRecord(_Record, ctypes.Structure):
    _pack_ = RECORDS["ExposureRecord"]["pack"]
    _fields_ = _fields("ExposureRecord")


@_described
class ImageRecord(_Record, ctypes.Structure):
    _pack_ = RECORDS["ImageRecord"]["pack"]
    _fields_ = _fields("ImageRecord")


@_described
class MovieRecord(_Record, ctypes.Structure):
    _pack_ = RECORDS["MovieRecord"]["pack"]
    _fields_ = _fields("MovieRecord")


# PropSource operations: cdecl on every platform (KVX_CALL), hence CFUNCTYPE.
_void_p = ctypes.c_void_p
_pi32 = ctypes.POINTER(_i32)
OpenFn = ctypes.CFUNCTYPE(_i32, _void_p, _i32, _pi32)
CloseFn = ctypes.CFUNCTYPE(_i32, _void_p, _pi32)
ReadFn = ctypes.CFUNCTYPE(_i32, _void_p, _void_p, ctypes.POINTER(_u32), _pi32)
SeekFn = ctypes.CFUNCTYPE(_i32, _void_p, _i32, _i32, _pi32)
TellFn = ctypes.CFUNCTYPE(_u32, _void_p, _pi32)


class PropSource(ctypes.Structure):
    _fields_ = [
        ("Context", _void_p),
        ("Unused1", _void_p),
        ("Open", OpenFn),
        ("Close", CloseFn),
        ("Read", ReadFn),
        ("Unused5", _void_p),
        ("Seek", SeekFn),
        ("Tell", TellFn),
    ]


class KvxSessionOptions(ctypes.Structure):
    _fields_ = [
        ("Size", _u32),
        ("Language", ctypes.c_char_p),
        ("Encoding", _i32),
        ("DateLocale", ctypes.c_char_p),
    ]


class KvxRow(ctypes.Structure):
    _fields_ = [
        ("Index", _i32),
        ("NameId", _i32),
        ("ValueId", _i32),
        ("UnitId", _i32),
        ("Name", _void_p),
        ("Value", _void_p),
        ("Unit", _void_p),
        ("NameLength", _i32),
        ("ValueLength", _i32),
        ("UnitLength", _i32),
    ]


# Every structure of the header, by its C name.
STRUCTURES: Dict[str, Any] = {
    cls.__name__: cls
    for cls in (
        KvxCustomFuncEntry,
        ShootingPrm,
        ImageProp,
        ShotRecord,
        ExposureRecord,
        ImageRecord,
        MovieRecord,
        PropSource,
        KvxSessionOptions,
        KvxRow,
    )
}
