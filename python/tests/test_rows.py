"""Every row of both tables, texts and ids, equal to what the C library's
session gives a C program for the same record file, in every language the
library carries and in both encodings."""

import ast
import os
import subprocess
import sys

import pytest

import kvpropst
from conftest import IMAGE_RECORDS, SHOOTING_RECORDS

TABLES = {"shooting": SHOOTING_RECORDS, "image": IMAGE_RECORDS}


def c_rows(program, table, path, language, encoding, env=None):
    """The rows the C program prints, as Rows of the texts' bytes."""
    output = subprocess.run(
        [str(program), table, str(path), language, "1" if encoding == "system" else "0"],
        check=True, capture_output=True, text=True, env=env,
    ).stdout
    rows = []
    for line in output.splitlines():
        index, name_id, value_id, unit_id, *texts = line.split(" ")
        name, value, unit = (b"" if text == "-" else bytes.fromhex(text) for text in texts)
        rows.append((int(index), name, value, unit, int(name_id), int(value_id), int(unit_id)))
    return rows


def decoded(rows, codec):
    return [kvpropst.Row(i, n.decode(codec, "replace"), v.decode(codec, "replace"), u.decode(codec, "replace"), ni, vi, ui) for i, n, v, u, ni, vi, ui in rows]


@pytest.fixture(scope="module")
def record_files(tmp_path_factory):
    folder = tmp_path_factory.mktemp("records")
    files = {}
    for table, records in TABLES.items():
        for name, record in records.items():
            files[table, name] = folder / f"{table}-{name}.bin"
            files[table, name].write_bytes(record.to_bytes())
    return files


@pytest.mark.parametrize("language", kvpropst.languages())
@pytest.mark.parametrize("table", TABLES)
def test_rows_equal_the_c_librarys(c_program, record_files, table, language):
    program = c_program("rows")
    with kvpropst.Session(language) as session:
        read = session.shooting_rows if table == "shooting" else session.image_rows
        for name, record in TABLES[table].items():
            expected = decoded(c_rows(program, table, record_files[table, name], language, "utf-8"), "utf-8")
            assert read(record, all=True) == expected, name
            # Left out: exactly the rows whose three texts are empty.
            assert read(record) == [row for row in expected if row.name or row.value or row.unit], name
        null = decoded(c_rows(program, table, "-", language, "utf-8"), "utf-8")
        assert read(None, all=True) == null
        assert read(None) == [row for row in null if row.name or row.value or row.unit]


def test_rows_in_the_system_encoding_of_a_latin1_locale(c_program, record_files):
    """A session of the nine functions' encoding, in it_IT.ISO-8859-1: the C
    program's bytes decoded as Latin-1 are the Python rows."""
    env = dict(os.environ, LC_ALL="it_IT.ISO-8859-1")
    probe = subprocess.run([sys.executable, "-c", "import locale; print(locale.nl_langinfo(locale.CODESET))"], env=env, capture_output=True, text=True)
    if probe.stdout.strip() != "ISO-8859-1":
        pytest.skip("no it_IT.ISO-8859-1 locale (tools/install-deps.sh test)")
    program = c_program("rows")
    expected = {}
    for table in TABLES:
        for name in ("sample", "still", "mixed3"):
            if (table, name) in record_files:
                expected[table, name] = c_rows(program, table, record_files[table, name], "it", "system", env)
                # The catalogue's accents come as one byte each.
                assert any(b"\xe0" in row[1] for row in expected[table, name])
    script = (
        "import sys, kvpropst\n"
        "from pathlib import Path\n"
        "s = kvpropst.Session('it', encoding='system')\n"
        "for table, path in zip(sys.argv[1::2], sys.argv[2::2]):\n"
        "    read = s.shooting_rows if table == 'shooting' else s.image_rows\n"
        "    print(ascii([tuple(row) for row in read(Path(path).read_bytes(), all=True)]))\n"
    )
    arguments = [str(x) for (table, name) in expected for x in (table, record_files[table, name])]
    output = subprocess.run([sys.executable, "-c", script, *arguments], env=env, check=True, capture_output=True, text=True, encoding="utf-8").stdout
    got = [ast.literal_eval(line) for line in output.splitlines()]
    assert got == [[tuple(row) for row in decoded(rows, "iso-8859-1")] for rows in expected.values()]


def test_a_date_locale_formats_the_date(c_program):
    """date_locale gives that locale's date, leaving the process's locale alone."""
    record = IMAGE_RECORDS["still"]
    with kvpropst.Session("it", date_locale="it_IT.UTF-8") as italian, kvpropst.Session("it", date_locale="C") as plain:
        dates = {session: session.image_rows(record)[2] for session in (italian, plain)}
    assert dates[italian].index == dates[plain].index == 2
    assert dates[italian].value != dates[plain].value
    with pytest.raises(kvpropst.Error) as failure:
        kvpropst.Session(date_locale="xx_NOWHERE")
    assert failure.value.code == kvpropst.ERROR_LOCALE
