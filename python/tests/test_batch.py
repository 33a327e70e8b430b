"""rows_many: threads, a session each, results in the records' order."""

import pytest

import kvpropst
from conftest import IMAGE_RECORDS, SHOOTING_RECORDS


def test_rows_many_equals_serial():
    records = list(IMAGE_RECORDS.values()) * 20 + [None]
    for language in kvpropst.languages():
        with kvpropst.Session(language) as session:
            expected = [session.image_rows(record) for record in records]
        for workers in (1, 3, 8):
            assert kvpropst.rows_many(records, "image", workers=workers, language=language) == expected


def test_rows_many_takes_every_form_of_record():
    record = SHOOTING_RECORDS["sample"]
    forms = [record, record.to_bytes(), record.to_dict()]
    with kvpropst.Session() as session:
        expected = session.shooting_rows(record, all=True)
    assert kvpropst.rows_many(forms, kvpropst.TABLE_SHOOTING, workers=2, all=True) == [expected] * 3
    assert kvpropst.rows_many([], "shooting") == []


@pytest.mark.parametrize("arguments, error", [
    ({"table": "images"}, ValueError),
    ({"table": 2}, ValueError),
    ({"table": True}, ValueError),
    ({"table": "image", "workers": 0}, ValueError),
    ({"table": "image", "workers": 2.0}, ValueError),
    ({"table": "image", "language": "xx"}, kvpropst.Error),
])
def test_bad_arguments(arguments, error):
    with pytest.raises(error):
        kvpropst.rows_many([None], **arguments)


def test_a_bad_record_fails_the_batch_after_the_threads_stop():
    records = [SHOOTING_RECORDS["sample"]] * 500 + [{"Beep": 256}] + [SHOOTING_RECORDS["sample"]] * 500
    with pytest.raises(ValueError, match="Beep: value 256 is out of range"):
        kvpropst.rows_many(records, "shooting", workers=4)
