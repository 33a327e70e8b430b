#!/usr/bin/env bash
# Builds the library and the kvpropst tool, then runs the library on the
# sample data built into the tool and prints both display tables.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVPROPST_BUILD_DIR:-$root/build}/demo

"$root/tools/install-deps.sh" native
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVPROPST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target kvpropst -j "$(nproc)" >/dev/null
exec "$build/bin/kvpropst" demo "$@"
