#!/usr/bin/env bash
# Builds and runs every test on four legs: native (Release), native under
# AddressSanitizer and UndefinedBehaviorSanitizer (Debug; and the thread
# tests alone under ThreadSanitizer, tsan), and the 32-bit and
# 64-bit Windows DLLs under Wine (windows, windows64); the native and 32-bit
# Windows legs also build the English library and run its tests (native-en,
# windows-en). The other languages' libraries run the tests that depend on
# the language: each natively (native-de, native-fr, native-es, native-ja,
# native-zh-Hans, native-zh-Hant, native-ko, native-ru, native-pl, native-nl,
# native-pt-BR), and those of another code page than 1252 also as the
# 32-bit DLL under Wine in that code page (windows-ja in 932, windows-zh-Hans
# in 936, windows-zh-Hant in 950, windows-ko in 949, windows-ru in 1251,
# windows-pl in 1250).
# Linux for 32-bit x86, arm64 and big-endian s390x is cross-built (Release)
# and its library tests run under qemu-user (linux-i386, linux-arm64,
# linux-s390x). Then runs the Python package's tests on the native library
# (python), builds the WebAssembly module and runs the JavaScript package's
# tests, its page in Chromium among them (wasm), makes every package with
# tools/package.sh and tests them
# unpacked (packages), and runs each fuzz target for
# KVPROPST_FUZZ_SECONDS seconds (60 by default; 0 skips fuzzing). Closes
# with a line per leg, in the leg's own unit, and their sum; exits non-zero
# when any leg fails.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVPROPST_BUILD_DIR:-$root/build}
jobs=$(nproc)

fuzz_seconds=${KVPROPST_FUZZ_SECONDS:-60}
case $fuzz_seconds in
'' | *[!0-9]* | 0?*)
  echo "$0: KVPROPST_FUZZ_SECONDS must be a whole number of seconds (0 skips fuzzing)," \
    "not '$fuzz_seconds'" >&2
  exit 2
  ;;
esac
if [ ${#fuzz_seconds} -gt 9 ]; then
  echo "$0: KVPROPST_FUZZ_SECONDS must be at most 999999999, not '$fuzz_seconds'" >&2
  exit 2
fi

groups=(build test linux-i386 linux-arm64 linux-s390x windows windows64 msvc packages
  package-tests deb-arm64 python python-wheels wasm browser)
[ "$fuzz_seconds" -eq 0 ] || groups+=(fuzz)
"$root/tools/install-deps.sh" "${groups[@]}" || exit 1

# Warnings fail every build made here (and so in CI): the legs below pass
# it to CMake, tools/package.sh and tools/fuzz.sh read it.
export KVPROPST_WARNINGS_AS_ERRORS=ON
# Expected texts are UTF-8 on POSIX; tests that need another locale set it.
export LC_ALL=C.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# A Wine prefix of the test command's own, so that the user's (which may be
# a 32-bit one, made before wine64 was installed) cannot fail the 64-bit
# legs; WINEPREFIX names another.
export WINEPREFIX=${WINEPREFIX:-$build/wine}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One entry a leg, in order: "name|passed|failed|unit", or "name|||why" for
# a leg that counted nothing.
summary=()
failed_legs=()
result() {
  summary+=("$1|$2|$3|$4")
  if [ -z "$2" ] || [ "$3" != 0 ]; then
    failed_legs+=("$1")
  fi
}

# configure_and_build NAME TARGET CMAKE_ARGS...: configure and build the
# tree of leg NAME, all of it or only TARGET; where either fails, that is
# the leg's result and the function fails.
configure_and_build() {
  local name=$1 target=$2
  shift 2
  local dir=$build/$name
  if ! cmake -S "$root" -B "$dir" -G Ninja -DKVPROPST_WARNINGS_AS_ERRORS=ON "$@" \
    >"$build/$name-configure.log" 2>&1; then
    tail -n 30 "$build/$name-configure.log"
    result "$name" "" "" "not run: configuring failed ($build/$name-configure.log)"
    return 1
  fi
  if ! cmake --build "$dir" -j "$jobs" ${target:+--target "$target"}; then
    result "$name" "" "" "not run: the build failed"
    return 1
  fi
}

# ctest_leg NAME UNIT CMAKE_ARGS...: configure, build and run the tests of
# one build tree; UNIT says what one CTest test is there.
ctest_leg() {
  local name=$1 unit=$2
  shift 2
  echo "=== $name ==="
  configure_and_build "$name" "" "$@" || return 0
  run_ctest "$name" "$unit" "$build/$name"
}

# run_ctest NAME UNIT DIR: run the tests of a configured tree as leg NAME.
# ctest_label and ctest_regex, when set, pick the tests by label and name;
# ctest_launcher, when set, is a command that runs ctest.
run_ctest() {
  local name=$1 unit=$2 dir=$3 log=$build/$1-ctest.log
  rm -f "$log"
  # shellcheck disable=SC2086 # the launcher's words are meant to split
  ${ctest_launcher:-} ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600 \
    ${ctest_label:+-L "$ctest_label"} ${ctest_regex:+-R "$ctest_regex"} | tee "$log"
  local status=${PIPESTATUS[0]}
  local line
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    result "$name" "" "" "no test result (ctest exit status $status)"
    return
  fi
  local total failed
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  failed=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$line")
  # ctest fails without failing a test when, for one, it finds none.
  if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
    result "$name" "" "" "ctest failed with exit status $status"
    return
  fi
  result "$name" $((total - failed)) "$failed" "$unit"
}

# languages_leg PREFIX UNIT "CODES" CMAKE_ARGS...: a leg PREFIX-<code> for
# each language of CODES, whose tree builds only what the tests labelled
# "language" need and runs them.
languages_leg() {
  local prefix=$1 unit=$2 codes=$3
  shift 3
  local code name
  for code in $codes; do
    name=$prefix-$code
    echo "=== $name ==="
    configure_and_build "$name" kvx_language_tests "-DKVPROPST_LANGUAGE=$code" "$@" || continue
    ctest_label=language run_ctest "$name" "$unit" "$build/$name"
  done
}

# The packages as the README's command makes them, each tested unpacked:
# the first test makes them.
packages_leg() {
  local dir=$build/packages
  echo "=== packages ==="
  if ! cmake -S "$root/tests/packages" -B "$dir" "-DBUILD_ROOT=$build" \
    >"$build/packages-configure.log" 2>&1; then
    tail -n 30 "$build/packages-configure.log"
    result packages "" "" "not run: configuring failed ($build/packages-configure.log)"
    return
  fi
  run_ctest packages "CTest tests: making the packages, then each a check of them unpacked" "$dir"
}

# The library and its thread tests (tests/session/CMakeLists.txt) under
# ThreadSanitizer, and nothing else: every other test runs on the legs
# above, and the link check does not apply to a build that needs the
# sanitizer's runtime.
tsan_leg() {
  local dir=$build/tsan
  echo "=== tsan ==="
  configure_and_build tsan thread_tests -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKVPROPST_THREAD_SANITIZER=ON -DKVPROPST_BUILD_TOOL=OFF || return 0
  # ThreadSanitizer stops at start ("unexpected memory mapping") where the
  # kernel randomises the address space more than it expects; its programs
  # then run with randomisation off, which setarch passes on to them.
  local launcher="" probe=$build/tsan-probe.log
  if ! "$dir/bin/threads_test" --gtest_list_tests >"$probe" 2>&1; then
    launcher="setarch $(uname -m) -R"
    if ! $launcher "$dir/bin/threads_test" --gtest_list_tests >"$probe" 2>&1; then
      tail -n 5 "$probe"
      summary+=("tsan|||skipped: ThreadSanitizer cannot start here, not even with address-space randomisation off ($probe)")
      return
    fi
  fi
  TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} ctest_launcher=$launcher \
    ctest_regex='^Threads\.' run_ctest tsan \
    "CTest tests, each a GoogleTest case of the thread tests under ThreadSanitizer" "$dir"
}

# The Python package's tests (python/CMakeLists.txt) on the native leg's
# library and tool, and the package's coverage.
python_leg() {
  local dir=$build/python
  echo "=== python ==="
  if ! cmake -S "$root/python" -B "$dir" "-DKVPROPST_LIBRARY=$build/native/lib/libKvPropSt.so.1" \
    "-DKVPROPST_TOOL=$build/native/bin/kvpropst" >"$build/python-configure.log" 2>&1; then
    tail -n 30 "$build/python-configure.log"
    result python "" "" "not run: configuring failed ($build/python-configure.log)"
    return
  fi
  run_ctest python "CTest tests, each a pytest module of the Python package or its coverage report ($dir/coverage.txt)" "$dir"
  [ ! -f "$dir/coverage.txt" ] || echo "python coverage: $(awk '$1 == "TOTAL" {print $NF}' "$dir/coverage.txt")"
}

fuzz_leg() {
  echo "=== fuzz ==="
  if [ "$fuzz_seconds" -eq 0 ]; then
    summary+=("fuzz|||skipped (KVPROPST_FUZZ_SECONDS=0)")
    return
  fi
  local log=$build/fuzz-summary.log
  "$root/tools/fuzz.sh" "$fuzz_seconds" | tee "$log"
  local line
  line=$(grep -E '^fuzz targets: [0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    result fuzz "" "" "not run: building the fuzz targets failed"
    return
  fi
  read -r _ _ passed _ failed _ <<<"$line"
  result fuzz "$passed" "$failed" "fuzz targets, $fuzz_seconds s each"
}

mkdir -p "$build"
[[ $WINEPREFIX == /* ]] || WINEPREFIX=$PWD/$WINEPREFIX # Wine wants it absolute
cases="CTest tests, each a GoogleTest case, a tool run or a check"
ctest_leg native "$cases" -DCMAKE_BUILD_TYPE=Release
ctest_leg native-en "$cases" -DCMAKE_BUILD_TYPE=Release -DKVPROPST_LANGUAGE=en
languages_leg native "CTest tests labelled language, each a test program run, a tool run or a locale made" \
  "de fr es ja zh-Hans zh-Hant ko ru pl nl pt-BR" -DCMAKE_BUILD_TYPE=Release
ctest_leg sanitize "$cases" -DCMAKE_BUILD_TYPE=Debug -DKVPROPST_SANITIZE=ON
tsan_leg
# The tests that run the library and the tool (label library); the others
# check the sources and documents, or install and embed with the machine's
# own toolchain, which the native legs do.
for arch in i386:i686 arm64:aarch64 s390x:s390x; do
  ctest_label=library ctest_leg "linux-${arch%%:*}" \
    "CTest tests labelled library, each a test program under qemu, a tool run or a check" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/${arch#*:}-linux-gnu.cmake"
done
# Wine creates its prefix on first start; do it before the clock of a test runs.
wineboot --init >/dev/null 2>&1 || true
# A 32-bit prefix runs no 64-bit program.
if grep -qx '#arch=win32' "$WINEPREFIX/system.reg" 2>/dev/null; then
  echo "$0: WINEPREFIX=$WINEPREFIX is a 32-bit Wine prefix; the 64-bit legs need one" \
    "made with wine64 installed (unset WINEPREFIX to use the test command's own)" >&2
fi
ctest_leg windows "CTest tests, each a test program under Wine, a tool run or a check" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake"
ctest_leg windows-en "CTest tests, each a test program under Wine, a tool run or a check" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" \
  -DKVPROPST_LANGUAGE=en
# The languages whose ANSI code page is not Wine's own 1252.
languages_leg windows "CTest tests labelled language, each a test program under Wine or a tool run" \
  "ja zh-Hans zh-Hant ko ru pl" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake"
ctest_leg windows64 "CTest tests, each a test program under Wine, a tool run or a check" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake"
python_leg
# The WebAssembly module and its JavaScript package (js/): the package's
# tests compare it with the native leg's tool and library.
ctest_leg wasm "CTest tests: npm ci, the native tool's build, then each a node test file of the JavaScript package, its page in Chromium among them" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/wasm32-wasi.cmake" \
  -DKVPROPST_NATIVE_BUILD="$build/native"
packages_leg
fuzz_leg

echo "=== summary ==="
passed_sum=0
failed_sum=0
width=0
for entry in "${summary[@]}"; do
  name=${entry%%|*}
  [ ${#name} -le $width ] || width=${#name}
done
for entry in "${summary[@]}"; do
  IFS='|' read -r name passed failed unit <<<"$entry"
  if [ -z "$passed" ]; then
    printf '%-*s %s\n' "$width" "$name" "$unit"
  else
    printf '%-*s %5d passed, %d failed  (%s)\n' "$width" "$name" "$passed" "$failed" "$unit"
    passed_sum=$((passed_sum + passed))
    failed_sum=$((failed_sum + failed))
  fi
done
if [ ${#failed_legs[@]} -gt 0 ]; then
  echo "Failed legs: ${failed_legs[*]}"
fi
echo "total: $passed_sum passed, $failed_sum failed"
[ ${#failed_legs[@]} -eq 0 ]
