#!/bin/sh
# Builds Release with the benchmark and runs it: every round's time and its
# ratio to the floors of the same work.
#   tools/bench.sh [benchmark flags]   timed, median of 10 repetitions
#   tools/bench.sh --callgrind         instructions per round under callgrind,
#                                      repeatable on a busy machine
#   tools/bench.sh --windows           the plain timing loop, native and the
#                                      32-bit DLL under Wine, side by side
#   tools/bench.sh --load              dlopen and the first call from a C host
#                                      against the library's own locale work,
#                                      medians of 31 fresh processes
#   tools/bench.sh --trim              the build on large streams with glibc's
#                                      trim threshold as it is and raised
#   tools/bench.sh --threads [T...]    rounds per second over T threads, each
#                                      with a session of its own (1 2 4 8)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
base=${KVPROPST_BUILD_DIR:-$root/build}
build=$base/bench
mode=${1:-}
if [ "$mode" = "--callgrind" ]; then
    "$root/tools/install-deps.sh" build bench callgrind
else
    "$root/tools/install-deps.sh" build bench
fi

configure() { # build folder, extra cmake arguments
    dir=$1
    shift
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKVPROPST_BUILD_BENCH=ON -DKVPROPST_BUILD_TESTS=OFF "$@" >/dev/null
}
configure "$build"
cmake --build "$build" --target kvpropst_bench kvpropst_timing kvpropst_load_cost kvpropst_empty \
    kvpropst_threads
bin=$build/bin

case $mode in
--callgrind)
    count=2000
    instructions() {
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bin/kvpropst_bench" \
            --profile "$1" "$2" 2>&1 | sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
    }
    # Setting up the fixture is the same for every round; take it away.
    fixture=$(instructions shooting 0)
    printf '%-32s %12s %12s %8s\n' "round / floor" "round instr" "floor instr" ratio
    for pair in shooting:shooting-floor image:image-floor build:build-floor build:build-walk \
        build-1000:build-1000-floor build-1000:build-1000-walk session-shooting:shooting \
        session-image:image open-close-named:open-close; do
        r=$(instructions "${pair%%:*}" $count)
        f=$(instructions "${pair#*:}" $count)
        LC_ALL=C awk -v r="$r" -v f="$f" -v b="$fixture" -v n=$count -v name="$pair" 'BEGIN {
            ri = (r - b) / n; fi = (f - b) / n; sub(":", " / ", name)
            printf "%-32s %12.0f %12.0f %8.2f\n", name, ri, fi, ri / fi }'
    done
    ;;
--windows)
    windows=$base/bench-windows
    configure "$windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake"
    cmake --build "$windows" --target kvpropst_timing
    export WINEDEBUG=-all
    wineboot --init >/dev/null 2>&1 || true
    native=$("$bin/kvpropst_timing")
    wine=$(cd "$windows/bin" && wine kvpropst_timing.exe | tr -d '\r')
    echo "$native" >"$windows/native.txt"
    echo "$wine" >"$windows/wine.txt"
    LC_ALL=C awk 'FNR == 1 { file++ } NF == 2 && $2 ~ /^[0-9.]+$/ { t[file, $1] = $2; if (file == 1) order[++n] = $1 }
        END {
            printf "%-18s %11s %11s %12s %14s\n", "round", "native ns", "Wine ns", "Wine/native",
                "Wine/own floor"
            for (i = 1; i <= n; i++) {
                r = order[i]; floor = r "-floor"
                if (r ~ /-floor$/ || r ~ /-walk$/) continue
                printf "%-18s %11.1f %11.1f %12.2f", r, t[1, r], t[2, r], t[2, r] / t[1, r]
                if ((2, floor) in t) printf " %14.2f", t[2, r] / t[2, floor]
                printf "\n"
            }
            print "goal for the shooting and image rounds: 2 against native, 2 against the floor"
        }' "$windows/native.txt" "$windows/wine.txt"
    ;;
--load)
    runs=31
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    library=$build/lib/libKvPropSt.so.1
    empty=$build/lib/libkvpropst_empty.so
    i=0
    while [ $i -lt $runs ]; do # interleaved, so that drift hits all alike
        "$bin/kvpropst_load_cost" library "$library" >>"$work/library"
        "$bin/kvpropst_load_cost" library "$empty" >>"$work/empty"
        "$bin/kvpropst_load_cost" locale >>"$work/locale"
        "$bin/kvpropst_load_cost" date "$library" >>"$work/date"
        "$bin/kvpropst_load_cost" locales >>"$work/locales"
        i=$((i + 1))
    done
    median() { # file, column
        cut -d' ' -f"$2" "$1" | sort -n | sed -n "$(((runs + 1) / 2))p"
    }
    echo "C host, medians of $runs fresh processes each (LC_ALL=${LC_ALL:-} LANG=${LANG:-}):"
    for m in library empty locale date locales; do
        printf '%s %s %s\n' "$m" "$(median "$work/$m" 1)" "$(median "$work/$m" 2)"
    done | LC_ALL=C awk '{ t[$1] = $2; a[$1] = $3; order[NR] = $1 }
        END {
            label["library"] = "dlopen + first name getter"
            label["empty"] = "dlopen + call, empty C library"
            label["locale"] = "the library'\''s load-time locale work"
            label["date"] = "dlopen + first name + first date"
            label["locales"] = "that and the LC_TIME locale"
            for (i = 1; i <= NR; i++)
                printf "%-40s %9.1f us %4d allocations\n", label[order[i]], t[order[i]] / 1000, a[order[i]]
            printf "load + first call / locale work: %.2f (goal 2)\n", t["library"] / t["locale"]
            printf "with the first date / both locales: %.2f\n", t["date"] / t["locales"]
            printf "load beyond an empty library and the locale work: %.1f us, %d allocations\n",
                (t["library"] - t["empty"] - t["locale"]) / 1000, a["library"] - a["empty"] - a["locale"]
        }'
    ;;
--trim)
    # M_TRIM_THRESHOLD from the program; GLIBC_TUNABLES=glibc.malloc.trim_threshold=N does the same.
    for threshold in "" 67108864; do
        if [ -z "$threshold" ]; then
            echo "== glibc's trim threshold as it is (128 KiB unless raised by glibc itself)"
            "$bin/kvpropst_bench" --benchmark_filter=build-entries --benchmark_repetitions=5 \
                --benchmark_report_aggregates_only=true
        else
            echo "== trim threshold raised to $threshold bytes by the application"
            "$bin/kvpropst_bench" --trim-threshold "$threshold" --benchmark_filter=build-entries \
                --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
        fi
    done
    ;;
--threads)
    shift
    exec "$bin/kvpropst_threads" "$@"
    ;;
*)
    exec "$bin/kvpropst_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true "$@"
    ;;
esac
