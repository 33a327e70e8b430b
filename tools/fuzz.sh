#!/bin/sh
# Builds the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them all at once, each for SECONDS
# seconds.
#   tools/fuzz.sh SECONDS [TARGET...]
# SECONDS is a whole number from 1 on. KVX_FUZZ_JOBS=N runs each target in
# N processes (libFuzzer fork mode). Seeds: fuzz/corpus/<target>; the
# growing corpus and any crash files go under build/fuzz/
# (KVPROPST_BUILD_DIR replaces build/). Prints a line per target and closes
# with "fuzz targets: N passed, M failed"; exits non-zero when a target
# finds a fault. KVPROPST_WARNINGS_AS_ERRORS=ON makes warnings errors, as
# tools/test.sh does.
set -eu

# A whole number from 1 to 999999999: libFuzzer reads its flags as int.
is_count() {
    case $1 in
    '' | *[!0-9]* | 0*) return 1 ;;
    esac
    [ ${#1} -le 9 ]
}

if [ $# -lt 1 ]; then
    echo "usage: $0 SECONDS [TARGET...]" >&2
    exit 2
fi
seconds=$1
shift
jobs=${KVX_FUZZ_JOBS:-1}
if ! is_count "$seconds"; then
    echo "$0: SECONDS must be a whole number of seconds from 1 to 999999999, not '$seconds'" >&2
    exit 2
fi
if ! is_count "$jobs"; then
    echo "$0: KVX_FUZZ_JOBS must be a whole number from 1 to 999999999, not '$jobs'" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVPROPST_BUILD_DIR:-$root/build}/fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVPROPST_BUILD_FUZZ=ON -DKVPROPST_BUILD_TESTS=OFF \
    "-DKVPROPST_WARNINGS_AS_ERRORS=${KVPROPST_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$build"

targets=${*:-"fuzz_make_image_prop fuzz_set_shooting_prm fuzz_set_image_prop fuzz_find_tagged_entry fuzz_session"}
# Every target at once, each for SECONDS: on few cores each gets a share of
# them, and the run takes SECONDS rather than SECONDS for each target.
pids=""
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
    "$build/bin/$target" $parallel -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" 2>"$build/$target.log" &
    pids="$pids $!"
done
# shellcheck disable=SC2086 # one word a process
set -- $pids
passed=0
failed=0
for target in $targets; do
    if wait "$1"; then
        passed=$((passed + 1))
    else
        echo "$target found a fault; see $build/$target.log and $build/artifacts/$target/" >&2
        failed=$((failed + 1))
    fi
    shift
    echo "== $target"
    grep -E '^(Done|stat::number_of_executed_units)' "$build/$target.log" || true
done
echo "fuzz targets: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
