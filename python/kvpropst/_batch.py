"""Many records at once: a session a thread."""

from __future__ import annotations

import threading
from typing import Any, Iterable, List, Optional, Union

from ._session import TABLE_IMAGE, TABLE_SHOOTING, Row, Session

_TABLES = {"shooting": TABLE_SHOOTING, "image": TABLE_IMAGE}
# Records a thread takes at a time: few enough to share the work out evenly,
# enough that taking them costs nothing beside the rows.
_CHUNK = 64


def table_number(table: Union[str, int]) -> int:
    if isinstance(table, str) and table in _TABLES:
        return _TABLES[table]
    if not isinstance(table, bool) and table in (TABLE_SHOOTING, TABLE_IMAGE):
        return int(table)
    raise ValueError(f'table must be "shooting" or "image", not {table!r}')


def rows_many(
    records: Iterable[Any],
    table: Union[str, int],
    workers: int = 1,
    language: Optional[str] = None,
    encoding: str = "utf-8",
    date_locale: Optional[str] = None,
    all: bool = False,
) -> List[List[Row]]:
    """The rows of `table` for each record, in the records' order.

    records  ShootingPrm or ImageProp records (or their dicts or bytes, or
             None), as Session.shooting_rows and image_rows take them.
    table    "shooting" or "image" (or TABLE_SHOOTING, TABLE_IMAGE).
    workers  threads, each with a session of its own (language, encoding,
             date_locale as Session takes them).

    Most of a record's time is Python's, under the GIL, so on a CPython with
    the GIL more threads gain nothing (docs/python.md has the figures; a
    free-threaded Python runs them at once); processes do, as docs/python.md
    shows. The first error raised for a record is raised here, after every
    thread has stopped.
    """
    number = table_number(table)
    items = list(records)
    if isinstance(workers, bool) or not isinstance(workers, int) or workers < 1:
        raise ValueError(f"workers must be a whole number of at least 1, not {workers!r}")
    # A session first, so that a bad language fails here, not in a thread.
    Session(language, encoding, date_locale).close()
    results: List[Any] = [None] * len(items)
    chunks = iter(range(0, len(items), _CHUNK))
    take = threading.Lock()
    failures: List[BaseException] = []

    def work() -> None:
        try:
            with Session(language, encoding, date_locale) as session:
                read = session.shooting_rows if number == TABLE_SHOOTING else session.image_rows
                while not failures:
                    with take:
                        start = next(chunks, None)
                    if start is None:
                        return
                    for k in range(start, min(start + _CHUNK, len(items))):
                        results[k] = read(items[k], all)
        except BaseException as error:  # handed to the caller's thread
            failures.append(error)

    threads = [threading.Thread(target=work, daemon=True) for _ in range(min(workers, len(items) // _CHUNK + 1))]
    if len(threads) == 1:
        work()
    else:
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    if failures:
        raise failures[0]
    return results
