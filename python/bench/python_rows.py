"""The Python package's cost and scaling, as ratios.

- round: both tables of one picture through Session.shooting_rows and
  image_rows (the sample records), against the floor: the same Row objects
  built from precomputed texts, by the class (Row(*fields)) and by the
  quickest construction there is (tuple.__new__); and against the C session
  round (bench/session_round.c: Set and KvxSessionGetRows, both tables).
- rows_many: image rows of many records on 1, 2, 4 and 8 threads, records a
  second against T times one thread's.

Run with the package importable and the library found, e.g.
  PYTHONPATH=python KVPROPST_LIBRARY=build/native/lib/libKvPropSt.so.1 \\
    /usr/bin/python3 python/bench/python_rows.py
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import kvpropst
from kvpropst import Row, _library

SOURCE = Path(__file__).resolve().parents[2]
SAMPLES = SOURCE / "tools" / "kvpropst" / "samples"


def sample(name):
    return json.loads((SAMPLES / f"{name}.json").read_text(encoding="utf-8"))


def per_call(function, seconds=0.2, repeat=15):
    """Median seconds of one call, over batches of about `seconds`."""
    count = 1
    while True:
        start = time.perf_counter()
        for _ in range(count):
            function()
        if time.perf_counter() - start > seconds / 10:
            break
        count *= 2
    count = max(1, int(count * seconds / (time.perf_counter() - start)))
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        for _ in range(count):
            function()
        times.append((time.perf_counter() - start) / count)
    return statistics.median(times)


def c_round(shooting, image):
    with tempfile.TemporaryDirectory() as folder:
        program = Path(folder) / "session_round"
        library = Path(_library.path).resolve()
        subprocess.run(["cc", "-O2", "-I", str(SOURCE / "include"), str(Path(__file__).with_name("session_round.c")), "-o", str(program), str(library), f"-Wl,-rpath,{library.parent}"], check=True)
        (Path(folder) / "s.bin").write_bytes(shooting.to_bytes())
        (Path(folder) / "i.bin").write_bytes(image.to_bytes())
        output = subprocess.run([str(program), f"{folder}/s.bin", f"{folder}/i.bin"], check=True, capture_output=True, text=True).stdout
    return float(output) * 1e-9


def main():
    shooting = kvpropst.ShootingPrm.from_dict(sample("shooting"))
    image = kvpropst.make_image_prop(sample("still"))
    session = kvpropst.Session()

    def python_round():
        return session.shooting_rows(shooting), session.image_rows(image)

    texts = [tuple(row) for rows in python_round() for row in rows]
    new = tuple.__new__

    def floor_class():
        return [Row(*fields) for fields in texts]

    def floor_quickest():
        return [new(Row, fields) for fields in texts]

    round_time = per_call(python_round)
    class_time = per_call(floor_class)
    quickest_time = per_call(floor_quickest)
    c_time = c_round(shooting, image)
    print(f"rows of one picture: {len(texts)} (both tables, rows with a text)")
    print(f"round / floor Row(*fields):    {round_time / class_time:.2f}")
    print(f"round / floor tuple.__new__:   {round_time / quickest_time:.2f}")
    print(f"round / C session round:       {round_time / c_time:.2f}")

    records = [kvpropst.make_image_prop(dict(sample("still"), fileNumber=k)) for k in range(4000)]
    one = None
    print("rows_many, image table, 4000 records: threads, records/s against T x one thread's")
    for workers in (1, 2, 4, 8):
        start = time.perf_counter()
        for _ in range(3):
            kvpropst.rows_many(records, "image", workers=workers)
        rate = 3 * len(records) / (time.perf_counter() - start)
        one = one or rate
        print(f"  {workers}: {rate / (workers * one):.2f} (speed-up {rate / one:.2f})")
    print(f"cores: {os.cpu_count()}, Python {sys.version.split()[0]}")


if __name__ == "__main__":
    main()
