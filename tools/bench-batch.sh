#!/bin/sh
# Builds Release with the batch benchmark's floor and runs bench/batch_bench.py:
# kvpropst batch against a floor that reads and writes the same JSON without
# the library, its scaling with --jobs 1, 2, 4 and 8, and 1 GiB of requests
# streamed through it with its peak memory.
#   tools/bench-batch.sh [batch_bench.py flags: --lines N --runs R --stream-bytes B]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
base=${KVPROPST_BUILD_DIR:-$root/build}
build=$base/bench-batch
"$root/tools/install-deps.sh" build bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVPROPST_BUILD_BENCH=ON \
    -DKVPROPST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target kvpropst kvpropst_batch_floor
exec /usr/bin/python3 "$root/bench/batch_bench.py" "$build/bin/kvpropst" \
    "$build/bin/kvpropst_batch_floor" "$root" "$build/work" "$@"
