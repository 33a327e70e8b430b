"""The builder, KvxMakeImageProp, with its streams as bytes."""

from __future__ import annotations

import ctypes
import re
import struct
import threading
from dataclasses import dataclass, field
from typing import Any, Callable, Dict, List, Mapping, Optional, Tuple, TypeVar, Union

from . import _library as c
from ._record_table import BUILDER_INPUTS, PAYLOADS
from ._records import (
    _RANGES_OF,
    STRUCTURES,
    ExposureRecord,
    ImageProp,
    ImageRecord,
    MovieRecord,
    PropSource,
    FieldError,
    ShotRecord,
    float32,
    integer,
    record_of,
    text_bytes,
)
from ._records import CloseFn, OpenFn, ReadFn, SeekFn, TellFn

Bytes = Union[bytes, bytearray, memoryview]

_SEEK_SET = 1
_SEEK_END = 3


@dataclass
class BuilderInputs:
    """The arguments of KvxMakeImageProp, streams as bytes (None = a null pointer).

    from_dict reads the tool's JSON form (docs/json.md: shotRecord,
    modelName, source1 ...), streams there either bytes or lists of tagged
    entries.
    """

    shot_record: ShotRecord
    model_name: Union[str, bytes]
    exposure_record: Optional[ExposureRecord] = None
    image_record: Optional[ImageRecord] = None
    movie_record: Optional[MovieRecord] = None
    sources: Tuple[Optional[Bytes], Optional[Bytes], Optional[Bytes], Optional[Bytes]] = (
        None,
        None,
        None,
        None,
    )
    alt_file_name: Optional[Union[str, bytes]] = None
    file_name: Optional[Union[str, bytes]] = None
    file_name2: Optional[Union[str, bytes]] = None
    time1: int = 0
    time2: int = 0
    image_file_size: int = 0
    movie_file_size: int = 0
    dir_number: int = 0
    file_number: int = 0
    encoding: str = field(default="utf-8", repr=False)

    @classmethod
    def from_dict(cls, inputs: Mapping[str, Any], encoding: str = "utf-8") -> "BuilderInputs":
        if not isinstance(inputs, Mapping):
            raise TypeError(f"BuilderInputs.from_dict takes a mapping, not {type(inputs).__name__}")
        values: Dict[str, Any] = {"encoding": encoding}
        sources: List[Optional[bytes]] = [None] * 4
        for key, value in inputs.items():
            if key in _RECORDS:
                attribute, kind = _RECORDS[key]
                if value is None:
                    if key in _REQUIRED:
                        raise FieldError(key, f"{key} must be given")
                    continue
                values[attribute] = _nested(kind, value, key, encoding)
            elif key in _SOURCES:
                if value is not None:
                    sources[_SOURCES.index(key)] = stream_bytes(value, key)
            elif key in _ARGUMENTS:
                values[_ARGUMENTS[key]] = value
            else:
                raise FieldError("", f"unknown field {key!r}")
        for required in _REQUIRED:
            if required not in inputs:
                raise FieldError("", f"missing field {required!r}")
        values["sources"] = tuple(sources)
        made = cls(**values)
        made._arguments()  # the plain arguments' checks, naming the JSON field
        return made

    def _arguments(self) -> Tuple[Any, ...]:
        """The C arguments but the records and sources, checked, in the C order."""

        def checked(argument: Mapping[str, Any]) -> Any:
            key = argument["name"]
            value = getattr(self, _ARGUMENTS[key])
            if argument["type"] != "char":
                return integer(value, key, *_RANGES_OF[argument["type"]])
            if value is None and key in _REQUIRED:
                raise FieldError(key, f"{key} must be given")
            return None if value is None else text_bytes(value, key, argument["count"], self.encoding)

        return tuple(checked(argument) for argument in _PLAIN)


def _snake(name: str) -> str:
    """The attribute of a JSON name: shotRecord is shot_record."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).lower()


# The builder's inputs (docs/json.md), by their parameter names.
_RECORDS = {
    input["name"]: (_snake(input["name"]), STRUCTURES[input["record"]])
    for input in BUILDER_INPUTS
    if "record" in input
}
_SOURCES = tuple(input["name"] for input in BUILDER_INPUTS if input.get("stream"))
_PLAIN = tuple(input for input in BUILDER_INPUTS if "type" in input)
_ARGUMENTS = {input["name"]: _snake(input["name"]) for input in _PLAIN}
_REQUIRED = tuple(input["name"] for input in BUILDER_INPUTS if input.get("required"))


def _nested(kind: Any, value: Any, path: str, encoding: str) -> Any:
    return record_of(
        kind,
        value,
        lambda *_: FieldError(path, "expected an object"),
        data=(),
        encoding=encoding,
        path=path,
    )


# Typed payload items of a stream entry: struct code of one value.
_STRUCT_CODES = {"u8": "B", "u16": "H", "u32": "I", "i32": "i", "f32": "f"}
_PAYLOAD_TYPES = {payload["name"]: _STRUCT_CODES[payload["type"]] for payload in PAYLOADS}
_PAYLOAD_RANGES = {
    payload["name"]: _RANGES_OF[payload["type"]] for payload in PAYLOADS if payload["type"] in _RANGES_OF
}
_PAYLOAD_NAMES = ", ".join(["Hex", *_PAYLOAD_TYPES])


def stream_bytes(value: Any, path: str) -> bytes:
    """A stream: bytes as they are, or the JSON form's list of tagged entries."""
    if isinstance(value, (bytes, bytearray, memoryview)):
        return bytes(value)
    if not isinstance(value, (list, tuple)):
        raise FieldError(path, "expected a list or bytes")
    stream = bytearray()
    for k, entry in enumerate(value):
        stream += _entry_bytes(entry, f"{path}[{k}]")
    return bytes(stream)


def _entry_bytes(entry: Any, path: str) -> bytes:
    if not isinstance(entry, Mapping):
        raise FieldError(path, "expected an object")
    if "Tag" not in entry:
        raise FieldError(path, 'entry needs a "Tag"')
    tag = integer(entry["Tag"], f"{path}.Tag", 0, 0xFFFF)
    payload = bytearray()
    have_payload = False
    for key, value in entry.items():
        if key == "Tag":
            continue
        if have_payload:
            raise FieldError(path, f"entry has more than one payload ({key!r})")
        have_payload = True
        if key == "Values":
            if not isinstance(value, (list, tuple)):
                raise FieldError(f"{path}.Values", "expected a list")
            for k, item in enumerate(value):
                item_path = f"{path}.Values[{k}]"
                if not isinstance(item, Mapping):
                    raise FieldError(item_path, "expected an object")
                if len(item) != 1:
                    raise FieldError(item_path, f"expected one of {_PAYLOAD_NAMES}")
                ((item_key, item_value),) = item.items()
                if not _append_payload(payload, item_key, item_value, f"{item_path}.{item_key}"):
                    raise FieldError(item_path, f"unknown field {item_key!r}")
        elif not _append_payload(payload, key, value, f"{path}.{key}"):
            raise FieldError(path, f"unknown field {key!r}")
    if len(payload) > 0xFFFFFFFF:
        raise FieldError(path, "payload too long")
    return struct.pack("<HI", tag, len(payload)) + bytes(payload)


def _append_payload(payload: bytearray, key: str, value: Any, path: str) -> bool:
    if key == "Hex":
        if not isinstance(value, str):
            raise FieldError(path, "expected a text of hexadecimal bytes")
        digits = "".join(value.split())
        bad = next((ch for ch in digits if ch not in "0123456789abcdefABCDEF"), None)
        if bad is not None:
            raise FieldError(path, f"{bad!r} is not a hexadecimal digit")
        if len(digits) % 2:
            raise FieldError(path, "odd number of hexadecimal digits")
        payload += bytes.fromhex(digits)
        return True
    code = _PAYLOAD_TYPES.get(key)
    if code is None:
        return False
    items = value if isinstance(value, (list, tuple)) else [value]
    for k, item in enumerate(items):
        item_path = f"{path}[{k}]" if isinstance(value, (list, tuple)) else path
        if key == "F32":
            number: Any = float32(item, item_path)
        else:
            number = integer(item, item_path, *_PAYLOAD_RANGES[key])
        payload += struct.pack("<" + code, number)
    return True


class _Stream:
    """One stream's bytes and position, for the PropSource operations."""

    __slots__ = ("data", "position")

    def __init__(self, data: bytes) -> None:
        self.data = data
        self.position = 0


# The streams of the calls in progress, by the Context their PropSource passes.
_streams: Dict[int, _Stream] = {}
_streams_lock = threading.Lock()
_next_context = [1]


def _stream(context: Optional[int]) -> Optional[_Stream]:
    return _streams.get(context or 0)


F = TypeVar("F", bound=Callable[..., int])


def _failing_safely(operation: F) -> F:
    """An operation that reports a failure through *error, whatever goes wrong in it."""

    def guarded(*args: Any) -> int:
        try:
            return operation(*args)
        except Exception:  # an exception cannot cross into the C caller
            args[-1][0] = 1
            return -1

    return guarded  # type: ignore[return-value]


@_failing_safely
def _open(context: Optional[int], mode: int, error: Any) -> int:
    ok = _stream(context) is not None and mode == 1
    error[0] = 0 if ok else 1
    return 0 if ok else -1


@_failing_safely
def _close(context: Optional[int], error: Any) -> int:
    error[0] = 0
    return 0


@_failing_safely
def _read(context: Optional[int], buffer: Optional[int], count: Any, error: Any) -> int:
    stream = _stream(context)
    if stream is None or not buffer:
        error[0] = 1
        count[0] = 0
        return -1
    chunk = stream.data[stream.position : stream.position + count[0]]
    ctypes.memmove(buffer, chunk, len(chunk))
    stream.position += len(chunk)
    count[0] = len(chunk)
    error[0] = 0
    return 0


@_failing_safely
def _seek(context: Optional[int], origin: int, offset: int, error: Any) -> int:
    stream = _stream(context)
    base = {_SEEK_SET: 0, _SEEK_END: len(stream.data) if stream else 0}.get(origin)
    if stream is None or base is None or not 0 <= base + offset <= len(stream.data):
        error[0] = 1
        return -1
    stream.position = base + offset
    error[0] = 0
    return 0


@_failing_safely
def _tell(context: Optional[int], error: Any) -> int:
    stream = _stream(context)
    if stream is None:
        error[0] = 1
        return 0
    error[0] = 0
    return stream.position


# One set of operations for every stream: made once, never freed.
_OPEN, _CLOSE, _READ, _SEEK, _TELL = (
    OpenFn(_open),
    CloseFn(_close),
    ReadFn(_read),
    SeekFn(_seek),
    TellFn(_tell),
)


def make_image_prop(inputs: Union[BuilderInputs, Mapping[str, Any]]) -> ImageProp:
    """Runs KvxMakeImageProp on `inputs` and returns the record it filled.

    inputs  a BuilderInputs, or its dict form (the tool's JSON form,
            docs/json.md). The record starts all zero. May run on any
            thread at any time: the builder shares nothing between calls.
    """
    if not isinstance(inputs, BuilderInputs):
        inputs = BuilderInputs.from_dict(inputs)
    arguments = inputs._arguments()
    shot = _record_argument(ShotRecord, inputs.shot_record, "shot_record", required=True)
    exposure = _record_argument(ExposureRecord, inputs.exposure_record, "exposure_record")
    image = _record_argument(ImageRecord, inputs.image_record, "image_record")
    movie = _record_argument(MovieRecord, inputs.movie_record, "movie_record")
    if not isinstance(inputs.sources, (list, tuple)) or len(inputs.sources) != 4:
        raise ValueError("sources must be four streams (bytes or None)")
    contexts: List[int] = []
    sources: List[Optional[PropSource]] = []
    try:
        for k, data in enumerate(inputs.sources):
            if data is None:
                sources.append(None)
                continue
            if not isinstance(data, (bytes, bytearray, memoryview)):
                raise TypeError(f"source{k + 1} must be bytes or None, not {type(data).__name__}")
            data = bytes(data)
            if len(data) > 0xFFFFFFFF:
                raise ValueError(f"source{k + 1}: a stream holds at most 4 GiB - 1 bytes")
            with _streams_lock:
                context = _next_context[0]
                _next_context[0] += 1
                _streams[context] = _Stream(data)
            contexts.append(context)
            sources.append(
                PropSource(context, None, _OPEN, _CLOSE, _READ, None, _SEEK, _TELL)
            )
        record = ImageProp()
        result = c.MakeImageProp(
            ctypes.byref(shot),
            _pointer(exposure),
            arguments[0],
            _pointer(image),
            _pointer(movie),
            *(_pointer(source) for source in sources),
            *arguments[1:],
            ctypes.byref(record),
        )
    finally:
        for context in contexts:
            _streams.pop(context, None)
    if result != 0:  # pragma: no cover - every required argument is given
        raise ValueError(f"KvxMakeImageProp failed ({result})")
    return record


def _record_argument(kind: Any, value: Any, name: str, required: bool = False) -> Any:
    if value is None and required:
        raise ValueError(f"{name} must be given")
    return record_of(
        kind,
        value,
        lambda kind, _: TypeError(f"{name} must be a {kind.__name__}, a dict, bytes or None"),
    )


def _pointer(value: Any) -> Any:
    return None if value is None else ctypes.byref(value)


__all__ = ["BuilderInputs", "make_image_prop", "stream_bytes"]
