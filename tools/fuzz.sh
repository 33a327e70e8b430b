#!/bin/sh
# Builds the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for SECONDS seconds.
#   tools/fuzz.sh SECONDS [TARGET...]
# KVX_FUZZ_JOBS=N runs each target in N processes (libFuzzer fork mode).
# Seeds: fuzz/corpus/<target>; the growing corpus and any crash files go
# under build/fuzz/ (KVPROPST_BUILD_DIR replaces build/). Exits non-zero
# when a target finds a fault.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 SECONDS [TARGET...]" >&2
    exit 2
fi
seconds=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVPROPST_BUILD_DIR:-$root/build}/fuzz
jobs=${KVX_FUZZ_JOBS:-1}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVPROPST_BUILD_FUZZ=ON -DKVPROPST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"

targets=${*:-"fuzz_make_image_prop fuzz_set_shooting_prm fuzz_set_image_prop fuzz_find_tagged_entry"}
status=0
for target in $targets; do
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target
    mkdir -p "$corpus" "$artifacts"
    cp "$root/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
    echo "== $target: $seconds s"
    if [ "$jobs" -gt 1 ]; then
        parallel="-fork=$jobs"
    else
        parallel=""
    fi
    # shellcheck disable=SC2086
    if ! "$build/bin/$target" $parallel -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" 2>"$build/$target.log"; then
        echo "$target found a fault; see $build/$target.log and $artifacts/" >&2
        status=1
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$build/$target.log" || true
done
exit $status
