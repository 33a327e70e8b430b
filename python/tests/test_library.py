"""Finding the library: what is tried, and what a failure says."""

import os
import subprocess
import sys
from pathlib import Path

import kvpropst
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
    assert f"KVPROPST_LIBRARY: {libc} (not a KvPropSt 1.1 library" in message


def test_the_loaded_library_is_named():
    assert Path(_library.path).name.startswith(_library.LIBRARY_NAME)
    assert kvpropst.version().startswith("1.")
