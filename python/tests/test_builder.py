"""The builder with its streams as bytes: the tool's records for the
tool's samples, and what it refuses."""

import os
import struct
import subprocess

import pytest

import kvpropst
from conftest import SAMPLES, sample


@pytest.mark.parametrize("name", ["still", "movie"])
def test_the_samples_give_the_tools_records(name, tmp_path):
    tool = os.environ.get("KVPROPST_TOOL")
    if not tool:
        pytest.skip("KVPROPST_TOOL names no kvpropst tool")
    out = tmp_path / "prop.bin"
    subprocess.run([tool, "build", str(SAMPLES / f"{name}.json"), "--record-out", str(out)], check=True, capture_output=True)
    assert kvpropst.make_image_prop(sample(name)).to_bytes() == out.read_bytes()


def test_inputs_as_objects_and_streams_as_bytes_equal_the_dict_form():
    description = sample("still")
    inputs = kvpropst.BuilderInputs(
        shot_record=kvpropst.ShotRecord.from_dict(description["shotRecord"]),
        model_name=description["modelName"],
        exposure_record=kvpropst.ExposureRecord.from_dict(description["exposureRecord"]),
        image_record=kvpropst.ImageRecord.from_dict(description["imageRecord"]),
        sources=tuple(kvpropst.stream_bytes(description[f"source{k}"], f"source{k}") for k in range(1, 5)),
        file_name=description["fileName"],
        image_file_size=description["imageFileSize"],
        dir_number=description["dirNumber"],
        file_number=description["fileNumber"],
    )
    record = kvpropst.make_image_prop(inputs)
    assert record == kvpropst.make_image_prop(description)
    assert record.FileName == b"IMG_0042.JPG" and record.ImageWidth == 3072
    # The entries: u16 tag, u32 length, payload, little-endian.
    assert inputs.sources[3] == struct.pack("<HI", 26, 4) + bytes.fromhex("a000c800")


def test_streams_read_whole_and_in_any_size():
    """One stream of 20 000 entries, its wanted tag last, and empty streams."""
    filler = b"".join(struct.pack("<HIH", 9000 + k % 100, 2, k) for k in range(20000))
    wanted = struct.pack("<HI", 19, 2) + struct.pack("<H", 3)
    base = {"shotRecord": {"ShotTime": 1700000000}, "modelName": "Zentrovar T4", "imageRecord": {"Kind": 1}}
    plain = kvpropst.make_image_prop(dict(base, source1=sample("still")["source1"]))
    long = kvpropst.make_image_prop(dict(base, source1=filler + kvpropst.stream_bytes(sample("still")["source1"], "s"), source2=b"", source3=[], source4=wanted[:3]))
    assert long == plain


BAD_INPUTS = [
    ({"modelName": "x"}, "missing field 'shotRecord'"),
    ({"shotRecord": {}}, "missing field 'modelName'"),
    ({"shotRecord": None, "modelName": "x"}, "shotRecord: shotRecord must be given"),
    ({"shotRecord": [], "modelName": "x"}, "shotRecord: expected an object"),
    ({"shotRecord": {"SerialNumber": 2**31}, "modelName": "x"}, "shotRecord.SerialNumber: value 2147483648 is out of range"),
    ({"shotRecord": {}, "modelName": "x" * 64}, "modelName: text of 64 bytes is too long (at most 63)"),
    ({"shotRecord": {}, "modelName": "x", "fileName": "f" * 260}, "fileName: text of 260 bytes is too long (at most 259)"),
    ({"shotRecord": {}, "modelName": "x", "time1": 1.5}, "time1: expected an integer"),
    ({"shotRecord": {}, "modelName": "x", "imageFileSize": -1}, "imageFileSize: value -1 is out of range (0 to 4294967295)"),
    ({"shotRecord": {}, "modelName": "x", "movieRecord": {"Kind": 10}}, "movieRecord.FrameRate: must not be 0 when Kind is not 0"),
    ({"shotRecord": {}, "modelName": "x", "source5": []}, "unknown field 'source5'"),
    ({"shotRecord": {}, "modelName": "x", "source1": {}}, "source1: expected a list or bytes"),
    ({"shotRecord": {}, "modelName": "x", "source1": [{"U8": 1}]}, 'source1[0]: entry needs a "Tag"'),
    ({"shotRecord": {}, "modelName": "x", "source1": [{"Tag": 65536}]}, "source1[0].Tag: value 65536 is out of range (0 to 65535)"),
    ({"shotRecord": {}, "modelName": "x", "source2": [{"Tag": 1, "U8": 1, "U16": 1}]}, "source2[0]: entry has more than one payload ('U16')"),
    ({"shotRecord": {}, "modelName": "x", "source3": [{"Tag": 1, "I32": [0, -2**31 - 1]}]}, "source3[0].I32[1]: value -2147483649 is out of range"),
    ({"shotRecord": {}, "modelName": "x", "source3": [{"Tag": 1, "F32": 1e40}]}, "source3[0].F32: value 1e+40 is out of range of a 32-bit float"),
    ({"shotRecord": {}, "modelName": "x", "source4": [{"Tag": 1, "Hex": "a0 0"}]}, "source4[0].Hex: odd number of hexadecimal digits"),
    ({"shotRecord": {}, "modelName": "x", "source4": [{"Tag": 1, "Hex": "g0"}]}, "source4[0].Hex: 'g' is not a hexadecimal digit"),
    ({"shotRecord": {}, "modelName": "x", "source4": [{"Tag": 1, "Values": [{"U8": 1, "U16": 2}]}]}, "source4[0].Values[0]: expected one of Hex, U8, U16, U32, I32, F32"),
    ({"shotRecord": {}, "modelName": "x", "source4": [{"Tag": 1, "Values": [{"U64": 1}]}]}, "source4[0].Values[0]: unknown field 'U64'"),
    ({"shotRecord": {}, "modelName": "x", "source4": [{"Tag": 1, "Bytes": 1}]}, "source4[0]: unknown field 'Bytes'"),
]


@pytest.mark.parametrize("inputs, message", BAD_INPUTS)
def test_bad_inputs_name_the_field(inputs, message):
    with pytest.raises(ValueError) as failure:
        kvpropst.make_image_prop(inputs)
    assert str(failure.value).startswith(message), str(failure.value)


@pytest.mark.parametrize("change, error", [
    ({"sources": (b"", None, None)}, ValueError),
    ({"sources": ("text", None, None, None)}, TypeError),
    ({"shot_record": None}, ValueError),
    ({"shot_record": 5}, TypeError),
    ({"model_name": None}, ValueError),
    ({"image_record": bytes(56)}, ValueError),
])
def test_bad_builder_inputs(change, error):
    inputs = kvpropst.BuilderInputs(shot_record=kvpropst.ShotRecord(), model_name="x")
    for name, value in change.items():
        setattr(inputs, name, value)
    with pytest.raises(error):
        kvpropst.make_image_prop(inputs)


def test_a_session_builds_too():
    with kvpropst.Session() as session:
        assert session.make_image_prop(sample("movie")) == kvpropst.make_image_prop(sample("movie"))


def test_stream_operations_report_every_failure_through_error():
    """The operations the library calls: each sets *error, also for what the
    library never asks (an unknown context, a seek outside the stream)."""
    import ctypes

    from kvpropst import _builder

    error, count = ctypes.c_int32(7), ctypes.c_uint32(4)
    buffer = ctypes.create_string_buffer(4)
    calls = [
        lambda: _builder._OPEN(999, 1, ctypes.byref(error)),
        lambda: _builder._READ(999, ctypes.addressof(buffer), ctypes.byref(count), ctypes.byref(error)),
        lambda: _builder._SEEK(999, 1, 0, ctypes.byref(error)),
        lambda: _builder._TELL(999, ctypes.byref(error)),
    ]
    for call in calls:
        error.value = 0
        call()
        assert error.value == 1
    context = 12345678
    _builder._streams[context] = _builder._Stream(b"abcdef")
    try:
        for origin, offset, fails in [(1, 7, True), (3, -7, True), (2, 0, True), (3, -2, False)]:
            _builder._SEEK(context, origin, offset, ctypes.byref(error))
            assert error.value == (1 if fails else 0), (origin, offset)
        assert _builder._TELL(context, ctypes.byref(error)) == 4 and error.value == 0
        count.value = 4
        _builder._READ(context, ctypes.addressof(buffer), ctypes.byref(count), ctypes.byref(error))
        assert (count.value, buffer.raw[:2], error.value) == (2, b"ef", 0)
        _builder._READ(context, None, ctypes.byref(count), ctypes.byref(error))
        assert error.value == 1
        _builder._streams[context] = None  # an operation that fails inside
        _builder._TELL(context, ctypes.byref(error))
        assert error.value == 1
    finally:
        _builder._streams.pop(context)
