"""Records through their dict and bytes forms, and what each form refuses."""

import ctypes
import json
import os
import re
import struct
import subprocess

import pytest

import kvpropst
from conftest import IMAGE_RECORDS, SAMPLES, SHOOTING_RECORDS, SOURCE, sample
from kvpropst import _records

DATA_RECORDS = [kvpropst.ShootingPrm, kvpropst.ImageProp, kvpropst.ShotRecord, kvpropst.ExposureRecord, kvpropst.ImageRecord, kvpropst.MovieRecord]


def every_byte_record(cls):
    """A record whose every byte differs from its neighbours, texts zero-terminated."""
    data = bytearray((k * 7 + 3) % 251 + 1 for k in range(ctypes.sizeof(cls)))
    record = cls.from_bytes(bytes(data))
    for name, kind in cls._fields_:
        if issubclass(kind, ctypes.Array) and kind._type_ is ctypes.c_char and not name.startswith("Reserved"):
            setattr(record, name, b"x" * (kind._length_ // 2))
    if cls is kvpropst.ShootingPrm:
        record.LastCustomFuncNumber = 5
        for entry in record.CustomFunc:
            entry.Number = 3
    if cls is kvpropst.MovieRecord:
        record.FrameRate = 30
    if cls is kvpropst.ExposureRecord:
        record.Av, record.Tv, record.ExpComp, record.FlashValue = 5.0, -1.5, 0.3333, 1e30
    return record


@pytest.mark.parametrize("cls", DATA_RECORDS, ids=lambda cls: cls.__name__)
def test_every_field_round_trips(cls):
    record = every_byte_record(cls)
    assert cls.from_bytes(record.to_bytes()).to_bytes() == record.to_bytes()
    again = cls.from_dict(json.loads(json.dumps(record.to_dict())))
    # The dict form has every field but the reserved bytes, which it leaves 0.
    assert again.to_dict() == record.to_dict()
    for name, kind in cls._fields_:
        if not name.startswith(("Reserved", "Unused")):
            assert getattr(again, name) == getattr(record, name) or isinstance(getattr(again, name), ctypes.Array), name


@pytest.mark.parametrize("records", [SHOOTING_RECORDS, IMAGE_RECORDS], ids=["shooting", "image"])
def test_test_records_round_trip(records):
    through_dicts = []
    for name, record in records.items():
        assert type(record).from_bytes(record.to_bytes()) == record, name
        # The dict form refuses what the tool's JSON refuses (a function
        # number 0, a focal length without its divisor), which records hold.
        try:
            again = type(record).from_dict(record.to_dict())
        except kvpropst.FieldError:
            continue
        assert again.to_dict() == record.to_dict(), name
        through_dicts.append(name)
    assert {"sample", "defaults", "still", "movie"} & set(records) <= set(through_dicts)


def test_bytes_are_little_endian_and_in_the_headers_places():
    record = kvpropst.ShootingPrm.from_dict(sample("shooting"))
    data = record.to_bytes()
    assert len(data) == 332
    assert data[0:12] == b"Zentrovar T5"
    assert struct.unpack_from("<H", data, 78)[0] == 12291  # FocusPoint
    assert struct.unpack_from("<i", data, 252)[0] == -1  # Contrast
    assert struct.unpack_from("<I", data, 328)[0] == 0x1A2B002A  # BodyNumber
    assert struct.unpack_from("<HH", data, 114 + 10 * 2) == (7, 2)  # CustomFunc[2]


@pytest.mark.parametrize("cls", DATA_RECORDS, ids=lambda cls: cls.__name__)
def test_a_big_endian_hosts_record_converts_field_by_field(cls):
    """What from_bytes and to_bytes do on a big-endian host, done here with
    a big-endian twin of the record standing for that host's record."""
    record = every_byte_record(cls)
    host = _records.twin(cls, ctypes.BigEndianStructure)
    theirs = _records.convert(record, host)
    assert bytes(theirs) != bytes(record) or ctypes.sizeof(cls) < 2
    back = _records.convert(theirs, cls._file_twin)
    assert bytes(back) == record.to_bytes()
    for name, kind in cls._fields_:
        if not issubclass(kind, ctypes.Array):
            assert getattr(theirs, name) == getattr(record, name), name


def test_the_tools_samples_give_the_tools_records(tmp_path):
    """The dict form is the tool's JSON form: the sample's record is the one
    `kvpropst shooting --json --record-out` writes."""
    tool = os.environ.get("KVPROPST_TOOL")
    if not tool:
        pytest.skip("KVPROPST_TOOL names no kvpropst tool")
    out = tmp_path / "shooting.bin"
    subprocess.run([tool, "shooting", "--json", str(SAMPLES / "shooting.json"), "--record-out", str(out)], check=True, capture_output=True)
    assert kvpropst.ShootingPrm.from_dict(sample("shooting")).to_bytes() == out.read_bytes()


def json_md_left_out(cls):
    """Each field's "Left out" value in docs/json.md's table of `cls`."""
    text = (SOURCE / "docs" / "json.md").read_text(encoding="utf-8")
    heading = {"ShootingPrm": "## Shooting record", "ImageProp": "## Image record"}[cls.__name__]
    section = text[text.index(heading):]
    rows = re.findall(r"^\| (.*) \| (.*) \| (.*) \|$", section[: section.index("\n\n", section.index("| Field |"))], re.M)
    values = {}
    for names, width, left in rows[1:]:  # past the heading (the rule has no blanks)
        names = re.findall(r"`([A-Za-z0-9]+)`", names)
        if left == "":  # CustomFunctions: another form of CustomFunc
            continue
        if left == "empty":
            given = [b""] * len(names)
        elif left == "every entry empty":
            given = [[(0xFFFF, 0)] * 13]
        elif left.endswith(" each"):
            given = [[int(left.split()[0])] * 13]
        elif "," in left:
            given = [int(part) for part in left.split(",")]
        else:
            given = [int(left.split()[0])] * len(names)
        values.update(zip(names, given))
    return values


@pytest.mark.parametrize("cls", [kvpropst.ShootingPrm, kvpropst.ImageProp], ids=lambda cls: cls.__name__)
def test_not_given_is_the_librarys_the_json_forms_and_the_tools(cls, tmp_path):
    """The library's KvxInit* record is what docs/json.md gives every field
    left out, what from_dict({}) gives, and what the tool makes of {}."""
    record = cls.defaults()
    documented = json_md_left_out(cls)
    fields = {name for name, _ in cls._plain_fields()} | {"CustomFunc"}
    assert set(documented) == fields
    for name, value in documented.items():
        got = getattr(record, name)
        if isinstance(got, ctypes.Array) and cls is kvpropst.ShootingPrm:
            got = [(entry.Number, entry.Setting) for entry in got]
        elif isinstance(got, ctypes.Array):
            got = list(got)
        assert got == value, name
    assert bytes(cls.from_dict({})) == bytes(record)
    # Every byte, the reserved ones included: the same as the C function's.
    fresh = cls.from_buffer_copy(bytes([0x5A]) * ctypes.sizeof(cls))
    getattr(kvpropst._library, "Init" + cls.__name__)(fresh)
    assert bytes(fresh) == bytes(record)
    tool = os.environ.get("KVPROPST_TOOL")
    if not tool:
        pytest.skip("KVPROPST_TOOL names no kvpropst tool")
    description, out = tmp_path / "empty.json", tmp_path / "record.bin"
    description.write_text("{}", encoding="utf-8")
    command = "shooting" if cls is kvpropst.ShootingPrm else "image"
    subprocess.run([tool, command, "--json", str(description), "--record-out", str(out)], check=True, capture_output=True)
    assert out.read_bytes() == record.to_bytes()


def test_left_out_fields_are_not_given():
    shooting = kvpropst.ShootingPrm.from_dict({})
    assert (shooting.SceneMode, shooting.ParameterSelector, shooting.FocalLength, shooting.BodyNumber) == (255, 0xFFFF, 0xFFFF, 0xFFFFFFFF)
    assert all(entry.Number == 0xFFFF for entry in shooting.CustomFunc) and shooting.LastCustomFuncNumber == 0xFFFF
    image = kvpropst.ImageProp.from_dict({})
    assert (image.ShotTime, image.Iso, image.SerialNumber, image.Contrast) == (-1, 0xFFFF, -1, 0x7FFF)
    assert list(image.CustomFunc) == [0xFFFF] * 13
    assert kvpropst.ExposureRecord.from_dict({}).Tv == 100.0


def test_custom_functions_fill_the_fourteen_entries():
    functions = [{"Number": n, "Setting": n % 3} for n in range(1, 14)] + [{"Number": 4, "Setting": 2}]
    record = kvpropst.ShootingPrm.from_dict({"CustomFunctions": functions})
    assert [(e.Number, e.Setting) for e in record.CustomFunc] == [(n, n % 3) for n in range(1, 14)]
    assert (record.LastCustomFuncNumber, record.LastCustomFuncSetting) == (4, 2)


def test_texts_keep_their_bytes():
    record = kvpropst.ShootingPrm.from_dict({"OwnerName": b"\xe9t\xe9", "ModelName": "Jos\u00e9"})
    assert record.OwnerName == b"\xe9t\xe9" and record.ModelName == "Jos\u00e9".encode()
    assert kvpropst.ShootingPrm.from_dict(record.to_dict()) == record  # bytes no codec decodes survive
    latin = kvpropst.ShootingPrm.from_dict({"ModelName": "Jos\u00e9"}, encoding="iso-8859-1")
    assert latin.ModelName == b"Jos\xe9"


BAD_DICTS = [
    (kvpropst.ShootingPrm, {"Shutter": 1}, "unknown field 'Shutter'"),
    (kvpropst.ShootingPrm, {"Reserved64": 1}, "unknown field 'Reserved64'"),
    (kvpropst.ShootingPrm, {"ImageQuality": 256}, "ImageQuality: value 256 is out of range (0 to 255)"),
    (kvpropst.ShootingPrm, {"ImageQuality": -1}, "ImageQuality: value -1 is out of range (0 to 255)"),
    (kvpropst.ShootingPrm, {"FocusPoint": 2**200}, "FocusPoint: value %d is out of range (0 to 65535)" % 2**200),
    (kvpropst.ShootingPrm, {"Contrast": 2**31}, "Contrast: value 2147483648 is out of range (-2147483648 to 2147483647)"),
    (kvpropst.ShootingPrm, {"BodyNumber": "0x100000000"}, "BodyNumber: value 0x100000000 is out of range (0 to 4294967295)"),
    (kvpropst.ShootingPrm, {"BodyNumber": "0xZZ"}, "BodyNumber: '0xZZ' is not a hexadecimal number"),
    (kvpropst.ShootingPrm, {"BodyNumber": "12"}, 'BodyNumber: expected an integer or a text "0x..."'),
    (kvpropst.ShootingPrm, {"Beep": 1.0}, "Beep: expected an integer"),
    (kvpropst.ShootingPrm, {"Beep": 1e300}, "Beep: value 1e+300 is out of range (0 to 255)"),
    (kvpropst.ShootingPrm, {"Beep": True}, "Beep: expected an integer"),
    (kvpropst.ShootingPrm, {"Beep": None}, "Beep: expected an integer"),
    (kvpropst.ShootingPrm, {"ModelName": "x" * 64}, "ModelName: text of 64 bytes is too long (at most 63)"),
    (kvpropst.ShootingPrm, {"ModelName": "a\0b"}, "ModelName: text holds a zero character"),
    (kvpropst.ShootingPrm, {"ModelName": 5}, "ModelName: expected a text"),
    (kvpropst.ShootingPrm, {"FocalLength": 100}, "FocalUnitsPerMm: must not be 0 when a focal length is given"),
    (kvpropst.ShootingPrm, {"CustomFunc": [{"Number": 14}]}, "CustomFunc[0].Number: value 14 is out of range (1 to 13, or 65535 for no function)"),
    (kvpropst.ShootingPrm, {"CustomFunc": [{"Numbr": 1}]}, "CustomFunc[0]: unknown field 'Numbr'"),
    (kvpropst.ShootingPrm, {"CustomFunc": [{}] * 14}, "CustomFunc: list of 14 entries is too long (at most 13)"),
    (kvpropst.ShootingPrm, {"CustomFunc": {}}, "CustomFunc: expected a list"),
    (kvpropst.ShootingPrm, {"CustomFunc": [], "CustomFunctions": []}, "give either CustomFunc or CustomFunctions, not both"),
    (kvpropst.ShootingPrm, {"CustomFunctions": [], "LastCustomFuncNumber": 1}, "CustomFunctions: includes the last entry; leave out LastCustomFunc*"),
    (kvpropst.ShootingPrm, {"LastCustomFuncNumber": 0}, "LastCustomFuncNumber: value 0 is out of range (1 to 13, or 65535 for no function)"),
    (kvpropst.ImageProp, {"CustomFunc": [0] * 14}, "CustomFunc: list of 14 entries is too long (at most 13)"),
    (kvpropst.ImageProp, {"CustomFunc": [70000]}, "CustomFunc[0]: value 70000 is out of range (0 to 65535)"),
    (kvpropst.ImageProp, {"Reserved": ""}, "unknown field 'Reserved'"),
    (kvpropst.ImageProp, {"TvString": "x" * 32}, "TvString: text of 32 bytes is too long (at most 31)"),
    (kvpropst.ExposureRecord, {"Av": 1e39}, "Av: value 1e+39 is out of range of a 32-bit float"),
    (kvpropst.ExposureRecord, {"Av": float("nan")}, "Av: value nan is out of range of a 32-bit float"),
    (kvpropst.ExposureRecord, {"Av": "1"}, "Av: expected a number"),
    (kvpropst.MovieRecord, {"Kind": 10}, "FrameRate: must not be 0 when Kind is not 0"),
    (kvpropst.ShotRecord, {7: 1}, "unknown field 7"),
]


@pytest.mark.parametrize("cls, fields, message", BAD_DICTS)
def test_bad_dicts_name_the_field(cls, fields, message):
    with pytest.raises(ValueError) as failure:
        cls.from_dict(fields)
    assert str(failure.value).startswith(message), str(failure.value)


def test_a_text_the_encoding_cannot_hold():
    with pytest.raises(ValueError, match="OwnerName: text has characters that ascii cannot hold"):
        kvpropst.ShootingPrm.from_dict({"OwnerName": "\u00e9"}, encoding="ascii")


@pytest.mark.parametrize("cls, length, accepted", [
    (kvpropst.ShootingPrm, 332, True), (kvpropst.ShootingPrm, 333, False), (kvpropst.ShootingPrm, 100_000, False),
    (kvpropst.ShootingPrm, 331, False),
    (kvpropst.ImageProp, 1196, True), (kvpropst.ImageProp, 1197, False), (kvpropst.ImageProp, 0, False),
    (kvpropst.ShotRecord, 72, True), (kvpropst.MovieRecord, 51, False),
])
def test_bytes_of_the_wrong_size(cls, length, accepted):
    if accepted:
        assert cls.from_bytes(bytes(length)) == cls()
    else:
        with pytest.raises(ValueError, match=f"^{cls.__name__} needs {ctypes.sizeof(cls)} bytes, not {length}$"):
            cls.from_bytes(bytes(length))


@pytest.mark.parametrize("call", [
    lambda: kvpropst.ShootingPrm.from_dict([("ModelName", "x")]),
    lambda: kvpropst.ShootingPrm.from_bytes("text"),
    lambda: kvpropst.ImageProp.from_bytes(None),
])
def test_wrong_types_raise_type_error(call):
    with pytest.raises(TypeError):
        call()
