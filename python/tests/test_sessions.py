"""Sessions: what they refuse, their life, and their threads."""

import ast
import gc
import os
import re
import subprocess
import sys
import threading
from pathlib import Path

import pytest

import kvpropst
from conftest import IMAGE_RECORDS, SHOOTING_RECORDS, SOURCE
from kvpropst import _library


def test_version_and_languages_are_the_librarys():
    header = (SOURCE / "include" / "kvpropst.h").read_text(encoding="utf-8")
    assert kvpropst.version() == re.search(r'#define KVPROPST_VERSION "([^"]+)"', header).group(1)
    languages = kvpropst.languages()
    assert languages[0] in ("it", "en") and len(set(languages)) == len(languages)
    with kvpropst.Session() as default, kvpropst.Session(languages[0]) as named:
        assert default.language == languages[0]
        assert default.shooting_rows(SHOOTING_RECORDS["sample"]) == named.shooting_rows(SHOOTING_RECORDS["sample"])


def test_language_names_are_the_librarys_to_read():
    # The library reads a name by its rule; the session keeps it as given.
    with kvpropst.Session("it") as tag, kvpropst.Session("IT") as upper, kvpropst.Session("it_IT") as region:
        rows = tag.shooting_rows(SHOOTING_RECORDS["sample"])
        for session in (upper, region):
            assert session.shooting_rows(SHOOTING_RECORDS["sample"]) == rows
        assert (upper.language, region.language) == ("IT", "it_IT")


@pytest.mark.parametrize("arguments, error, code", [
    ({"language": "xx"}, kvpropst.Error, kvpropst.ERROR_LANGUAGE),
    ({"language": "it_IT.UTF-8"}, kvpropst.Error, kvpropst.ERROR_LANGUAGE),
    ({"date_locale": "xx_NOWHERE"}, kvpropst.Error, kvpropst.ERROR_LOCALE),
    ({"language": 5}, TypeError, None),
    ({"language": b"it"}, TypeError, None),
    ({"language": "it\0en"}, ValueError, None),
    ({"date_locale": "d\u00e9"}, ValueError, None),
    ({"encoding": "latin-1"}, ValueError, None),
    ({"encoding": None}, ValueError, None),
])
def test_bad_options(arguments, error, code):
    with pytest.raises(error) as failure:
        kvpropst.Session(**arguments)
    if code is not None:
        assert failure.value.code == code and str(code) in str(failure.value)


@pytest.mark.parametrize("record, error", [
    (5, TypeError),
    ("shooting", TypeError),
    (kvpropst.ImageProp(), TypeError),
    (bytes(100), ValueError),
    ({"ImageQuality": 300}, ValueError),
])
def test_bad_records(record, error):
    with kvpropst.Session() as session:
        with pytest.raises(error):
            session.shooting_rows(record)
        # The session goes on working.
        assert session.shooting_rows(SHOOTING_RECORDS["sample"])


def test_a_closed_session_refuses_calls():
    session = kvpropst.Session()
    with session:
        assert not session.closed
    assert session.closed
    session.close()
    for call in (session.shooting_rows, session.image_rows):
        with pytest.raises(ValueError, match="closed"):
            call(None)
    assert "closed" in repr(session)


def test_sessions_left_to_the_collector_close():
    for _ in range(1000):
        kvpropst.Session().image_rows(IMAGE_RECORDS["still"])
    gc.collect()


def test_rows_stay_after_the_next_call():
    with kvpropst.Session() as session:
        first = session.image_rows(IMAGE_RECORDS["still"])
        session.image_rows(IMAGE_RECORDS["movie"])
        assert first == session.image_rows(IMAGE_RECORDS["still"])
        assert first[0].value == "IMG_0042.JPG"


def test_rows_are_frozen():
    with kvpropst.Session() as session:
        row = session.shooting_rows(SHOOTING_RECORDS["sample"])[0]
    with pytest.raises(AttributeError):
        row.value = "x"
    assert row._fields == ("index", "name", "value", "unit", "name_id", "value_id", "unit_id")


def serial(language, table, records):
    with kvpropst.Session(language) as session:
        read = session.shooting_rows if table == "shooting" else session.image_rows
        return [read(record, all=True) for record in records]


def test_eight_threads_in_different_languages_equal_serial():
    records = {"shooting": list(SHOOTING_RECORDS.values()), "image": list(IMAGE_RECORDS.values())}
    languages = kvpropst.languages()
    jobs = [(languages[k % len(languages)], ("shooting", "image")[k % 2]) for k in range(8)]
    expected = {job: serial(*job, records[job[1]]) for job in set(jobs)}
    results = [None] * 8
    start = threading.Barrier(8)

    def work(k):
        language, table = jobs[k]
        start.wait()
        results[k] = [serial(language, table, records[table]) for _ in range(20)]

    threads = [threading.Thread(target=work, args=(k,)) for k in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for k, job in enumerate(jobs):
        assert all(rounds == expected[job] for rounds in results[k]), job


def test_one_session_shared_by_threads_gives_whole_results():
    """The lock keeps one thread's Set from landing between another's Set and Get."""
    session = kvpropst.Session()
    still, movie = IMAGE_RECORDS["still"], IMAGE_RECORDS["movie"]
    expected = {id(still): session.image_rows(still), id(movie): session.image_rows(movie)}
    wrong = []

    def work(record):
        for _ in range(300):
            if session.image_rows(record) != expected[id(record)]:
                wrong.append(record)

    threads = [threading.Thread(target=work, args=(record,)) for record in (still, movie) * 2]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert not wrong
    session.close()


def test_closing_while_another_thread_calls():
    for _ in range(20):
        session = kvpropst.Session()
        outcome = []
        running = threading.Event()

        def work():
            try:
                while True:
                    session.image_rows(IMAGE_RECORDS["still"])
                    running.set()
            except ValueError as error:
                outcome.append(str(error))

        thread = threading.Thread(target=work)
        thread.start()
        running.wait()
        session.close()
        thread.join()
        assert outcome == ["the session is closed"]


def test_results_have_the_headers_values_and_the_librarys_words():
    header = (SOURCE / "include" / "kvpropst.h").read_text(encoding="utf-8")
    results = re.findall(r"#define KVX_(END|ERROR_[A-Z]+) (-[0-9]+) +/\* (.*?) \*/", header)
    assert len(results) >= 6
    for name, value, comment in results:
        assert getattr(kvpropst, name) == int(value), name
        assert comment.startswith(kvpropst.result_text(int(value))), name
    readme = (SOURCE / "README.md").read_text(encoding="utf-8")
    table = re.findall(r"^\| `KVX_([A-Z_]+)` \| (-?[0-9]+) \| (.*) \|$", readme, re.M)
    assert {name for name, _, _ in table} == {"OK"} | {name for name, _, _ in results}
    for name, value, text in table:
        assert getattr(kvpropst, name) == int(value) and kvpropst.result_text(int(value)) == text, name
    assert kvpropst.result_text(-100) == "unknown result"
    with pytest.raises(kvpropst.Error, match=r": no catalogue of that language in this library \(-3\)$"):
        kvpropst.Session("xx")


@pytest.mark.parametrize("name", ["EUC-TW", "ARMSCII-8", "GEORGIAN-PS"])
def test_an_encoding_python_has_no_codec_for_is_named(monkeypatch, name):
    """Codesets of glibc that Python's codecs lack: the session is refused,
    naming the encoding, and the library's session closed."""
    closed = []
    close = _library.CloseSession
    monkeypatch.setattr(_library, "SessionEncoding", lambda handle: name.encode("ascii"))
    monkeypatch.setattr(_library, "CloseSession", lambda handle: closed.append(handle) or close(handle))
    with pytest.raises(LookupError, match=f"the session's texts are in {name}, which Python has no codec for"):
        kvpropst.Session(encoding="system")
    assert len(closed) == 1


@pytest.fixture(scope="module")
def locales(tmp_path_factory):
    """LOCPATH of the C locale in EUC-JP and ISO-8859-1, which a machine need not have."""
    folder = tmp_path_factory.mktemp("locales")
    for codeset in ("EUC-JP", "ISO-8859-1"):
        made = subprocess.run(["localedef", "-i", "C", "-f", codeset, str(folder / f"test.{codeset}")], capture_output=True)
        if made.returncode not in (0, 1):  # 1: warnings only
            pytest.skip(f"localedef cannot make test.{codeset}: {made.stderr.decode(errors='replace')}")
    return folder


def in_locale(locales, codeset, script):
    """What `script` prints, run in the locale test.CODESET, decoded by ast."""
    env = dict(os.environ, LOCPATH=str(locales), LC_ALL=f"test.{codeset}")
    run = subprocess.run([sys.executable, "-c", "import kvpropst\n" + script], env=env, capture_output=True, text=True, encoding="ascii")
    assert run.returncode == 0, run.stderr
    return ast.literal_eval(run.stdout)


def test_texts_of_the_system_encoding_are_decoded_by_its_name(locales):
    """In an EUC-JP locale the Japanese texts come whole, as a UTF-8 session's."""
    name, system, utf8 = in_locale(locales, "EUC-JP", (
        "record = {'AfMode': 1, 'ExposureMode': 1, 'WhiteBalance': 1}\n"
        "with kvpropst.Session('ja', 'system', 'C') as s, kvpropst.Session('ja', 'utf-8', 'C') as u:\n"
        "    print(ascii((s.text_encoding, [tuple(row) for row in s.shooting_rows(record)],\n"
        "                 [tuple(row) for row in u.shooting_rows(record)])))\n"))
    assert name == "EUC-JP"
    assert system == utf8 and not any("\ufffd" in text for row in system for text in row[1:4])
    assert any(row[1] == "AF\u30e2\u30fc\u30c9" for row in system)  # AFモード


def test_record_texts_go_in_in_the_sessions_encoding(locales):
    """In a Latin-1 locale a record's text given as str shows as it was written."""
    name, owner, failure = in_locale(locales, "ISO-8859-1", (
        "with kvpropst.Session('it', 'system') as s:\n"
        "    owner = [row.value for row in s.shooting_rows({'OwnerName': 'J\\u00fcrgen'}) if row.index == 35]\n"
        "    try:\n"
        "        s.shooting_rows({'OwnerName': '\\u65e5'})\n"
        "        failure = None\n"
        "    except kvpropst.FieldError as error:\n"
        "        failure = str(error)\n"
        "    print(ascii((s.text_encoding, owner, failure)))\n"))
    assert name == "ISO-8859-1"
    assert owner == ["J\u00fcrgen"]
    assert failure == "OwnerName: text has characters that iso8859-1 cannot hold"
