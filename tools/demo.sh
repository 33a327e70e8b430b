#!/usr/bin/env bash
# Builds the library and the kvpropst tool, then runs the library on the
# sample data built into the tool and prints both display tables, in the
# language KVPROPST_LANGUAGE names (Italian by default).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
language=${KVPROPST_LANGUAGE:-it}
build=${KVPROPST_BUILD_DIR:-$root/build}/demo
if [ "$language" != it ]; then
  build=$build-$language
fi

"$root/tools/install-deps.sh" native
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVPROPST_BUILD_TESTS=OFF \
  -DKVPROPST_LANGUAGE="$language" >/dev/null
cmake --build "$build" --target kvpropst -j "$(nproc)" >/dev/null
exec "$build/bin/kvpropst" demo "$@"
