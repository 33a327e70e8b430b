"""What the tests share: the source tree, the C programs, the sample records.

The package under test is the one `import kvpropst` finds (PYTHONPATH, a
venv with the wheel, an extracted Debian package), with the library it
finds. KVPROPST_TOOL names the kvpropst tool, whose record files the
builder's records are compared with; without it those tests are skipped.
"""

import ctypes
import json
import os
import random
import shutil
import subprocess
from pathlib import Path

import pytest

import kvpropst
from kvpropst import _library

SOURCE = Path(os.environ.get("KVPROPST_SOURCE_DIR", Path(__file__).resolve().parents[2]))
SAMPLES = SOURCE / "tools" / "kvpropst" / "samples"
HERE = Path(__file__).resolve().parent


def pytest_report_header(config):
    return [f"kvpropst: {kvpropst.__file__}", f"library: {_library.path} ({kvpropst.version()})"]


def sample(name):
    with open(SAMPLES / f"{name}.json", encoding="utf-8") as file:
        return json.load(file)


@pytest.fixture(scope="session")
def c_program(tmp_path_factory):
    """c_program(NAME, compiler="cc", link=True): tests/c/NAME.c built, its path."""
    built = {}
    folder = tmp_path_factory.mktemp("c")

    def build(name, compiler="cc", link=True):
        if (name, compiler) in built:
            return built[name, compiler]
        if shutil.which(compiler) is None:
            pytest.skip(f"no {compiler}")
        program = folder / f"{name}-{compiler}"
        command = [compiler, "-std=c11", "-O1", "-I", str(SOURCE / "include"), str(HERE / "c" / f"{name}.c"), "-o", str(program)]
        if link:
            library = Path(_library.path).resolve()
            command += [str(library), f"-Wl,-rpath,{library.parent}"]
        subprocess.run(command, check=True)
        built[name, compiler] = program
        return program

    return build


def _shooting_records():
    """The sample, the record "not given" everywhere, and records of small keys."""
    records = {"sample": kvpropst.ShootingPrm.from_dict(sample("shooting")), "defaults": kvpropst.ShootingPrm.defaults(), "zero": kvpropst.ShootingPrm()}
    rng = random.Random(7)
    for k in range(24):
        record = kvpropst.ShootingPrm.defaults()
        for name, kind in kvpropst.ShootingPrm._fields_:
            if name.startswith("Reserved") or name in ("ModelName", "OwnerName", "CustomFunc"):
                continue
            limit = (1 << (8 * ctypes.sizeof(kind))) - 1
            setattr(record, name, rng.choice([0, 1, 2, 3, 4, 5, 8, 16, 17, 24, 48, 0x3002, 0x1000, rng.randrange(limit)]) & limit)
        for entry in record.CustomFunc:
            entry.Number, entry.Setting = rng.choice([1, 2, 5, 13, 14, 0xFFFF]), rng.randrange(5)
        record.FocalUnitsPerMm = rng.choice([0, 1, 10, 1000])
        record.ModelName = rng.choice([b"", b"Zentrovar T4", b"Zentrovar T5", b"Mirel Zentrovar Kx-40"])
        record.OwnerName = rng.choice([b"", b"Giulia Bianchi", "Jos\u00e9".encode(), b"\xe9t\xe9 \xff"])
        records[f"mixed{k}"] = record
    return records


def _image_records():
    records = {name: kvpropst.make_image_prop(sample(name)) for name in ("still", "movie")}
    records["defaults"] = kvpropst.ImageProp.defaults()
    records["zero"] = kvpropst.ImageProp()
    rng = random.Random(11)
    for k in range(24):
        record = kvpropst.ImageProp.defaults()
        for name, kind in kvpropst.ImageProp._fields_:
            if name in ("Reserved", "ShotTime") or issubclass(kind, ctypes.Array):
                continue
            limit = (1 << (8 * ctypes.sizeof(kind))) - 1
            value = rng.choice([0, 1, 2, 3, 7, 10, 15, 16, 0x7FFF, 0x8000, 0x3001, 0x1000, 0xFFFF, rng.randrange(limit)]) & limit
            setattr(record, name, value)  # ctypes keeps the field's low bits
        record.CustomFunc[:] = [rng.choice([0, 1, 2, 0xFFFF]) for _ in range(13)]
        record.ShotTime = rng.choice([-1, 0, 1700000000, 2000000000, 86399])
        for name in ("TvString", "AvString", "ExpCompString", "BracketString", "FlashCompString"):
            setattr(record, name, rng.choice([b"", b"1/250", b"+1 1/3", b"0"]))
        record.FileName = rng.choice([b"", b"IMG_0042.JPG", "\u00e9t\u00e9.jpg".encode(), b"\xff\xfe.jpg"])
        record.ModelName = rng.choice([b"", b"Zentrovar T4"])
        record.OwnerName = rng.choice([b"", b"Giulia Bianchi"])
        records[f"mixed{k}"] = record
    return records


SHOOTING_RECORDS = _shooting_records()
IMAGE_RECORDS = _image_records()
