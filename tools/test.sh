#!/usr/bin/env bash
# Builds and runs every test on four legs: native (Release), native under
# AddressSanitizer and UndefinedBehaviorSanitizer (Debug), and the 32-bit and
# 64-bit Windows DLLs under Wine; then runs each fuzz target for a bounded time
# (KVPROPST_FUZZ_SECONDS, 60 by default). Exits non-zero when any leg fails.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVPROPST_BUILD_DIR:-$root/build}
jobs=$(nproc)

"$root/tools/install-deps.sh" all || exit 1

# Expected texts are UTF-8 on POSIX; tests that need another locale set it.
export LC_ALL=C.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
leg() {
  local name=$1
  shift
  echo "=== $name ==="
  if ! cmake -S "$root" -B "$build/$name" -G Ninja "$@" >"$build/$name-configure.log" 2>&1; then
    tail -n 30 "$build/$name-configure.log"
  elif cmake --build "$build/$name" -j "$jobs" \
       && ctest --test-dir "$build/$name" -j "$jobs" --output-on-failure --timeout 600 \
            | tee "$build/$name-ctest.log"; then
    echo "=== $name: passed ==="
    return
  fi
  echo "=== $name: FAILED ==="
  failed+=("$name")
}

mkdir -p "$build"
rm -f "$build"/*-ctest.log
leg native -DCMAKE_BUILD_TYPE=Release
leg sanitize -DCMAKE_BUILD_TYPE=Debug -DKVPROPST_SANITIZE=ON
# Wine creates its prefix on first start; do it before the clock of a test runs.
wineboot --init >/dev/null 2>&1 || true
leg windows-x86 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake"
leg windows-x64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake"

fuzz_seconds=${KVPROPST_FUZZ_SECONDS:-60}
echo "=== fuzz (${fuzz_seconds} s per target) ==="
if "$root/tools/fuzz.sh" "$fuzz_seconds"; then
  echo "=== fuzz: passed ==="
else
  echo "=== fuzz: FAILED ==="
  failed+=(fuzz)
fi

# One closing line over the test legs.
passed=0
failing=0
for log in "$build"/{native,sanitize,windows-x86,windows-x64}-ctest.log; do
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" 2>/dev/null | tail -n 1)
  if [ -n "$line" ]; then
    total=$(echo "$line" | sed -E 's/.*out of ([0-9]+).*/\1/')
    bad=$(echo "$line" | sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/')
    passed=$((passed + total - bad))
    failing=$((failing + bad))
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed legs: ${failed[*]}"
  echo "tests: $passed passed, $failing failed"
  exit 1
fi
echo "All legs passed."
echo "tests: $passed passed, $failing failed"
