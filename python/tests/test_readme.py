"""The README's Python blocks, run as a reader would run them, each a
script of its own, and compared with the output shown after it."""

import re
import subprocess
import sys

import pytest

from conftest import SOURCE

MARK = re.compile(r"^<!-- test: skip python/tests/test_readme\.py runs this block")


def blocks():
    """(line, code, expected output or None) of each Python block the README hands here."""
    lines = (SOURCE / "README.md").read_text(encoding="utf-8").splitlines()
    found = []
    k = 0
    while k < len(lines):
        if MARK.match(lines[k]) and lines[k + 1] == "```python":
            end = lines.index("```", k + 2)
            code = "\n".join(lines[k + 2 : end]) + "\n"
            output = None
            # Its output: the text block after the next "<!-- python output -->",
            # unless another block comes first.
            after = end + 1
            while after < len(lines) and not lines[after].startswith(("```", "<!-- python output -->")):
                after += 1
            if after < len(lines) and lines[after] == "<!-- python output -->":
                stop = lines.index("```", after + 2)
                output = "\n".join(lines[after + 2 : stop]) + "\n"
            found.append((k + 2, code, output))
            k = end
        k += 1
    return found


BLOCKS = blocks()


def test_the_readme_has_its_python_blocks():
    assert len(BLOCKS) >= 4 and any("dask" in code for _, code, _ in BLOCKS)


@pytest.mark.parametrize("line, code, output", BLOCKS, ids=[f"line{line}" for line, _, _ in BLOCKS])
def test_readme_block(line, code, output, tmp_path):
    script = tmp_path / "example.py"
    script.write_text(code, encoding="utf-8")
    run = subprocess.run([sys.executable, str(script)], cwd=tmp_path, capture_output=True, text=True, timeout=600)
    assert run.returncode == 0, run.stderr
    if output is not None:
        assert run.stdout == output
