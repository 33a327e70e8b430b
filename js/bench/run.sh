#!/bin/sh
# The package's benchmark: the display rounds natively, inside the module and
# from JavaScript, in one run (bench/rounds.mjs says how each is measured).
#   js/bench/run.sh [ZONE]    local time in ZONE (default UTC), for every side
# Builds under KVPROPST_BUILD_DIR (default build/): the native library in
# native/, the modules in wasm/.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KVPROPST_BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh" build wasm

cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/native" --target KvPropSt
cmake -S "$root" -B "$build/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/wasm32-wasi.cmake" >/dev/null
cmake --build "$build/wasm" --target kvpropst_js kvpropst_bench_module

rounds=$build/wasm/js/bench-native-rounds
cc -std=c99 -O2 -Wall -D_POSIX_C_SOURCE=199309L -DKVX_BENCH_MAIN -I "$root/include" "$root/js/bench/rounds.c" -o "$rounds" \
    "$build/native/lib/libKvPropSt.so.1" -Wl,-rpath,"$build/native/lib"
cd "$build/wasm/js/package"
TZ=${1:-UTC} LC_ALL=C.UTF-8 node bench/rounds.mjs "$rounds" "$build/wasm/js/kvpropst_bench.wasm"
