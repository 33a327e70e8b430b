"""Sessions: what they refuse, their life, and their threads."""

import gc
import re
import threading
from pathlib import Path

import pytest

import kvpropst
from conftest import IMAGE_RECORDS, SHOOTING_RECORDS, SOURCE


def test_version_and_languages_are_the_librarys():
    header = (SOURCE / "include" / "kvpropst.h").read_text(encoding="utf-8")
    assert kvpropst.version() == re.search(r'#define KVPROPST_VERSION "([^"]+)"', header).group(1)
    languages = kvpropst.languages()
    assert languages[0] in ("it", "en") and len(set(languages)) == len(languages)
    with kvpropst.Session() as default, kvpropst.Session(languages[0]) as named:
        assert default.language == languages[0]
        assert default.shooting_rows(SHOOTING_RECORDS["sample"]) == named.shooting_rows(SHOOTING_RECORDS["sample"])


@pytest.mark.parametrize("arguments, error, code", [
    ({"language": "xx"}, kvpropst.Error, kvpropst.ERROR_LANGUAGE),
    ({"language": "IT"}, kvpropst.Error, kvpropst.ERROR_LANGUAGE),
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
