"""Finding the library: what is tried, and what a failure says."""

import ctypes
import importlib.util
import os
import subprocess
import sys
from pathlib import Path

import kvpropst
from conftest import SOURCE
from kvpropst import _library


def import_error(**env):
    run = subprocess.run([sys.executable, "-c", "import kvpropst"], capture_output=True, text=True, env=dict(os.environ, **env))
    assert run.returncode != 0
    return run.stderr.strip().splitlines()[-1]


def test_kvpropst_library_names_the_file(tmp_path):
    message = import_error(KVPROPST_LIBRARY=str(tmp_path / "none.so"))
    assert message.startswith("ImportError: kvpropst: cannot load the KvPropSt library; tried KVPROPST_LIBRARY: ")
    assert str(tmp_path / "none.so") in message and "libkvpropst1" in message


def test_a_library_that_is_not_kvpropst_is_refused():
    libc = next(line.split()[-1] for line in Path("/proc/self/maps").read_text().splitlines() if "/libc.so" in line or "/libc-" in line)
    message = import_error(KVPROPST_LIBRARY=libc)
    assert f"KVPROPST_LIBRARY: {libc} (not a KvPropSt 1.2 library" in message


def test_the_loaded_library_is_named():
    assert Path(_library.path).name.startswith(_library.LIBRARY_NAME)
    assert kvpropst.version().startswith("1.")


def export_checks():
    """tests/abi/exports.py, which reads the export table and the header's prototypes."""
    spec = importlib.util.spec_from_file_location("exports", SOURCE / "tests" / "abi" / "exports.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def test_the_prototypes_are_the_export_tables():
    """Each function the package declares is exported, no later than the
    version it requires, with the header's parameters and kind of result."""
    exports = export_checks()
    table = {row.name: row for row in exports.read_table(SOURCE / "src" / "export_table.txt")}
    header = exports.header_functions((SOURCE / "include" / "kvpropst.h").read_text(encoding="utf-8"))
    declared = {value.__name__: value for value in vars(_library).values() if isinstance(value, ctypes._CFuncPtr)}
    assert {"KvxOpenSession", "KvxSessionEncoding", "KvxMakeImageProp"} <= set(declared)
    required = "KVPROPST_%d.%d" % _library.REQUIRED_VERSION
    assert required in {row.node for row in table.values()}
    for name, function in declared.items():
        assert name in table, f"{name} is not in the export table"
        node = tuple(int(part) for part in table[name].node.split("_")[1].split("."))
        assert node <= _library.REQUIRED_VERSION, f"{name} came with {table[name].node}, after {required}"
        assert len(function.argtypes) == len(header[name].parameters), name
        assert (function.restype is None) == (header[name].result == "void"), name
        assert (function.restype is ctypes.c_char_p) == (header[name].result == "const char *"), name
