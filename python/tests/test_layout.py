"""The ctypes mirrors against the C header: every field's offset and size,
and every record's size, on 64-bit x86 and on 32-bit x86."""

import ctypes
import shutil
import subprocess

import pytest

from kvpropst import _records

POINTER_TYPES = (ctypes.c_void_p, ctypes.c_char_p)


def layout(structure_of):
    """"Record.Field offset size" and "Record size" lines, as layout.c prints them."""
    lines = []
    for name, cls in _records.STRUCTURES.items():
        cls = structure_of(cls)
        for field, _ in cls._fields_:
            descriptor = getattr(cls, field)
            lines.append(f"{name}.{field} {descriptor.offset} {descriptor.size}")
        lines.append(f"{name} {ctypes.sizeof(cls)}")
    return lines


def as_32_bit(cls, made={}):
    """`cls` with its pointers 32-bit, as on i386: 4 bytes, aligned to 4, like c_uint32."""
    if cls in made:
        return made[cls]
    fields = []
    for name, kind in cls._fields_:
        if kind in POINTER_TYPES or issubclass(kind, ctypes._CFuncPtr):
            kind = ctypes.c_uint32
        elif issubclass(kind, ctypes.Array) and hasattr(kind._type_, "_fields_"):
            kind = as_32_bit(kind._type_) * kind._length_
        fields.append((name, kind))
    namespace = {"_fields_": fields}
    if hasattr(cls, "_pack_"):
        namespace["_pack_"] = cls._pack_
    made[cls] = type(cls.__name__, (ctypes.Structure,), namespace)
    return made[cls]


def c_layout(program, *runner):
    return subprocess.run([*runner, str(program)], check=True, capture_output=True, text=True).stdout.splitlines()


def test_64_bit_layout_is_the_headers(c_program):
    if ctypes.sizeof(ctypes.c_void_p) != 8:
        pytest.skip("a 32-bit Python")
    assert layout(lambda cls: cls) == c_layout(c_program("layout", link=False))


def test_32_bit_layout_is_the_headers(c_program):
    for tool in ("i686-linux-gnu-gcc", "qemu-i386"):
        if shutil.which(tool) is None:
            pytest.skip(f"no {tool} (tools/install-deps.sh linux-i386)")
    program = c_program("layout", "i686-linux-gnu-gcc", link=False)
    assert layout(as_32_bit) == c_layout(program, "qemu-i386", "-L", "/usr/i686-linux-gnu")
