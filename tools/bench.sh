#!/bin/sh
# Builds Release with the benchmark and runs it: every round's time and its
# ratio to the floor of the same work.
#   tools/bench.sh [benchmark flags]   timed, median of 10 repetitions
#   tools/bench.sh --callgrind         instructions per round under callgrind,
#                                      repeatable on a busy machine
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVPROPST_BUILD_DIR:-$root/build}/bench
if [ "${1:-}" = "--callgrind" ]; then
    "$root/tools/install-deps.sh" build bench callgrind
else
    "$root/tools/install-deps.sh" build bench
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKVPROPST_BUILD_BENCH=ON -DKVPROPST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target kvpropst_bench
bench=$build/bin/kvpropst_bench

if [ "${1:-}" != "--callgrind" ]; then
    exec "$bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true "$@"
fi

count=2000
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bench" --profile "$1" "$2" 2>&1 |
        sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}
# Setting up the fixture is the same for every round; take it away.
base=$(instructions shooting 0)
printf '%-10s %14s %14s %8s\n' round "round instr" "floor instr" ratio
for round in shooting image build; do
    r=$(instructions "$round" $count)
    f=$(instructions "$round-floor" $count)
    awk -v r="$r" -v f="$f" -v b="$base" -v n=$count -v name="$round" 'BEGIN {
        ri = (r - b) / n; fi = (f - b) / n
        printf "%-10s %14.0f %14.0f %8.2f\n", name, ri, fi, ri / fi }'
done
