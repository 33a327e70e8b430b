#!/usr/bin/env bash
# Builds and runs every test on three legs: native (Release), native under
# AddressSanitizer and UndefinedBehaviorSanitizer (Debug), and the 32-bit
# Windows DLL under Wine. Exits non-zero when any leg fails.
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
  if cmake -S "$root" -B "$build/$name" -G Ninja "$@" >"$build/$name-configure.log" 2>&1 \
     && cmake --build "$build/$name" -j "$jobs" \
     && ctest --test-dir "$build/$name" -j "$jobs" --output-on-failure --timeout 600; then
    echo "=== $name: passed ==="
  else
    [ -f "$build/$name-configure.log" ] && tail -n 30 "$build/$name-configure.log"
    echo "=== $name: FAILED ==="
    failed+=("$name")
  fi
}

mkdir -p "$build"
leg native -DCMAKE_BUILD_TYPE=Release
leg sanitize -DCMAKE_BUILD_TYPE=Debug -DKVPROPST_SANITIZE=ON
# Wine creates its prefix on first start; do it before the clock of a test runs.
wineboot --init >/dev/null 2>&1 || true
leg windows -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake"

if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed legs: ${failed[*]}"
  exit 1
fi
echo "All legs passed."
