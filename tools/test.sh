#!/usr/bin/env bash
# Builds and runs the tests, leg by leg: every leg, or the legs named.
#   tools/test.sh [LEG...]     tools/test.sh --list
# --list prints the legs, a line each: what it builds and runs. Each leg
# installs what it needs first (tools/install-deps.sh). The native legs
# run every test of the Italian and the English build and the tests whose
# outcome depends on the language in the build of each other language;
# sanitize runs every test under AddressSanitizer and
# UndefinedBehaviorSanitizer, tsan the thread tests under ThreadSanitizer;
# the linux-* legs cross-build 32-bit x86, arm64 and big-endian s390x and
# run the library's tests under qemu-user; the windows legs run the 32-bit
# and 64-bit DLLs' tests under Wine, and the language tests of the 32-bit
# DLL of each language whose code page is not 1252, in that code page;
# python tests the Python package on the native library, wasm builds the
# WebAssembly module and runs the JavaScript package's tests, packages
# makes every package with tools/package.sh and tests it unpacked, and
# fuzz runs every fuzz target at once for
# KVPROPST_FUZZ_SECONDS seconds (60 by default; 0 skips fuzzing).
# Build trees are under KVPROPST_BUILD_DIR (default build/), which keeps a
# compiler cache that the trees share (ccache). Closes with a line per leg,
# in the leg's own unit, and its time, then their sums; exits non-zero when
# any leg fails.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVPROPST_BUILD_DIR:-$root/build}
jobs=$(nproc)

# The languages of res/languages.txt: tag|code page|name, a line each.
languages() {
  awk '!/^#/ && NF { sub(/[ \t]+#.*/, ""); name = $7
    for (i = 8; i <= NF; i++) name = name " " $i
    print $1 "|" $3 "|" name }' "$root/res/languages.txt"
}

# One leg a line, in the order they run: its name, the tools/install-deps.sh
# groups it needs, what it builds and runs. Each language but Italian and
# English, which run every test, has a native leg of the tests labelled
# language, and one under Wine in its code page where that is not Wine's
# own 1252 (its locale is in the windows group of tools/install-deps.sh).
legs_table() {
  local tag code_page name
  cat <<'EOF'
native      | build test                  | Release build: every test (CTest tests, each a GoogleTest case, a tool run or a check)
native-en   | build test                  | English build: every test
EOF
  while IFS='|' read -r tag code_page name; do
    case $tag in it | en) continue ;; esac
    echo "native-$tag | build test | $name build: the tests labelled language"
  done < <(languages)
  cat <<'EOF'
sanitize    | build test                  | Debug build under AddressSanitizer and UndefinedBehaviorSanitizer: every test
tsan        | build test                  | the thread tests under ThreadSanitizer
linux-i386  | build test linux-i386       | 32-bit x86 Linux, cross-built: the tests labelled library, under qemu-user
linux-arm64 | build test linux-arm64      | arm64 Linux, cross-built: the tests labelled library, under qemu-user
linux-s390x | build test linux-s390x      | big-endian s390x Linux, cross-built: the tests labelled library, under qemu-user
windows     | build test windows msvc     | 32-bit Windows DLL: every test, under Wine
windows-en  | build test windows msvc     | 32-bit Windows DLL in English: every test, under Wine
EOF
  while IFS='|' read -r tag code_page name; do
    [ "$code_page" != 1252 ] || continue
    echo "windows-$tag | build test windows msvc | 32-bit Windows DLL in $name: the tests labelled language, under Wine in code page $code_page"
  done < <(languages)
  cat <<'EOF'
windows64   | build test windows64 msvc   | 64-bit Windows DLL: every test, under Wine
python      | build test python           | the Python package's tests and coverage on the native library and tool
wasm        | build test wasm browser     | the WebAssembly module and the JavaScript package's tests, its page in Chromium among them
packages    | build test packages package-tests deb-arm64 python python-wheels | every package (tools/package.sh), each tested unpacked
fuzz        | build fuzz                  | every fuzz target at once, KVPROPST_FUZZ_SECONDS seconds (60 by default; 0 skips)
EOF
}

field() { # LINE N: the Nth field of a line of the table, trimmed
  local text
  text=$(cut -d'|' -f"$2" <<<"$1")
  text=${text#"${text%%[![:space:]]*}"}
  printf '%s' "${text%"${text##*[![:space:]]}"}"
}

all_legs=$(legs_table | cut -d' ' -f1)
if [ "${1:-}" = --list ]; then
  legs_table | while IFS= read -r line; do
    printf '%-16s %s\n' "$(field "$line" 1)" "$(field "$line" 3)"
  done
  exit 0
fi
for leg in "$@"; do
  grep -qx -- "$leg" <<<"$all_legs" || {
    echo "$0: no leg '$leg' (legs: $(xargs <<<"$all_legs"); --list says what each runs)" >&2
    exit 2
  }
done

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

# The legs to run, in the table's order, and what they need.
selected=()
groups=()
while IFS= read -r line; do
  leg=$(field "$line" 1)
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx -- "$leg"; then
    continue
  fi
  selected+=("$leg")
  [ "$leg" = fuzz ] && [ "$fuzz_seconds" -eq 0 ] && continue
  read -ra needed <<<"$(field "$line" 2)"
  groups+=("${needed[@]}")
done < <(legs_table)
if [ ${#groups[@]} -gt 0 ]; then
  mapfile -t groups < <(printf '%s\n' "${groups[@]}" | awk '!seen[$0]++')
  "$root/tools/install-deps.sh" "${groups[@]}" || exit 1
fi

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
# The trees compile many objects alike (a language's build differs from
# another in a few; the packages' Windows trees from the windows legs' in
# none): one compiler cache serves them all, wherever the trees stand.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_DIR=${CCACHE_DIR:-$build/ccache}
  # The compiler's own list of includes (-MD), so that a tree no other
  # shares pays no preprocessor run for a miss.
  export CCACHE_DEPEND=${CCACHE_DEPEND:-1}
  base=$root/
  while [[ "$build/" != "$base"* ]]; do
    base=${base%/*/}/
  done
  export CCACHE_BASEDIR=${base%/}
  [ -n "$CCACHE_BASEDIR" ] || unset CCACHE_BASEDIR
fi

# One entry a leg, in order: "name|passed|failed|unit|seconds", or
# "name|||why|seconds" for a leg that counted nothing.
summary=()
failed_legs=()
leg=""
leg_started=0
result() {
  summary+=("$1|$2|$3|$4|$((SECONDS - leg_started))")
  if [ -z "$2" ] || [ "$3" != 0 ]; then
    failed_legs+=("$1")
  fi
}

# configure_and_build NAME TARGETS CMAKE_ARGS...: configure and build the
# tree NAME, all of it or only the TARGETS (words); where either fails,
# that is the running leg's result and the function fails.
configure_and_build() {
  local name=$1 targets=$2
  shift 2
  local dir=$build/$name
  # The trees make the test locales once for all (tests/CMakeLists.txt).
  if ! cmake -S "$root" -B "$dir" -G Ninja -DKVPROPST_WARNINGS_AS_ERRORS=ON \
    "-DKVPROPST_TEST_LOCALES=$build/test-locales" "$@" >"$build/$name-configure.log" 2>&1; then
    tail -n 30 "$build/$name-configure.log"
    result "$leg" "" "" "not run: configuring failed ($build/$name-configure.log)"
    return 1
  fi
  # shellcheck disable=SC2086 # the targets are words
  if ! cmake --build "$dir" -j "$jobs" ${targets:+--target $targets}; then
    result "$leg" "" "" "not run: the build failed"
    return 1
  fi
}

# ctest_leg NAME UNIT CMAKE_ARGS...: configure, build and run the tests of
# one build tree; UNIT says what one CTest test is there.
ctest_leg() {
  local name=$1 unit=$2
  shift 2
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

# language_leg NAME UNIT CMAKE_ARGS...: a tree that builds only what the
# tests labelled "language" need, and runs them.
language_leg() {
  local name=$1 unit=$2
  shift 2
  configure_and_build "$name" kvx_language_tests "$@" || return 0
  ctest_label=language run_ctest "$name" "$unit" "$build/$name"
}

# The packages as the README's command makes them, each tested unpacked:
# the first test makes them.
packages_leg() {
  local dir=$build/packages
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
      summary+=("tsan|||skipped: ThreadSanitizer cannot start here, not even with address-space randomisation off ($probe)|$((SECONDS - leg_started))")
      return
    fi
  fi
  TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} ctest_launcher=$launcher \
    ctest_regex='^Threads\.' run_ctest tsan \
    "CTest tests, each a GoogleTest case of the thread tests under ThreadSanitizer" "$dir"
}

# The native leg's library and tool, for the legs that test other packages
# against them; without the native leg, the native tree builds those two
# alone.
native_library_and_tool() {
  printf '%s\n' "${selected[@]}" | grep -qx native ||
    configure_and_build native "KvPropSt kvpropst" -DCMAKE_BUILD_TYPE=Release
}

# The Python package's tests (python/CMakeLists.txt) on the native leg's
# library and tool, and the package's coverage.
python_leg() {
  local dir=$build/python
  native_library_and_tool || return 0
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
  if [ "$fuzz_seconds" -eq 0 ]; then
    summary+=("fuzz|||skipped (KVPROPST_FUZZ_SECONDS=0)|0")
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
  result fuzz "$passed" "$failed" "fuzz targets, $fuzz_seconds s each, all at once"
}

wine_prepared=0
prepare_wine() {
  [ $wine_prepared -eq 0 ] || return 0
  wine_prepared=1
  # Wine creates its prefix on first start; do it before the clock of a test runs.
  wineboot --init >/dev/null 2>&1 || true
  # A 32-bit prefix runs no 64-bit program.
  if grep -qx '#arch=win32' "$WINEPREFIX/system.reg" 2>/dev/null; then
    echo "$0: WINEPREFIX=$WINEPREFIX is a 32-bit Wine prefix; the 64-bit legs need one" \
      "made with wine64 installed (unset WINEPREFIX to use the test command's own)" >&2
  fi
}

cases="CTest tests, each a GoogleTest case, a tool run or a check"
language_cases="CTest tests labelled language, each a test program run, a tool run or a locale made"
# The tests that run the library and the tool (label library); the others
# check the sources and documents, or install and embed with the machine's
# own toolchain, which the native legs do.
emulated="CTest tests labelled library, each a test program under qemu, a tool run or a check"
wine_cases="CTest tests, each a test program under Wine, a tool run or a check"
mingw32=-DCMAKE_TOOLCHAIN_FILE=$root/cmake/i686-w64-mingw32.cmake
run_leg() {
  case $1 in
  native) ctest_leg native "$cases" -DCMAKE_BUILD_TYPE=Release ;;
  native-en) ctest_leg native-en "$cases" -DCMAKE_BUILD_TYPE=Release -DKVPROPST_LANGUAGE=en ;;
  native-*) language_leg "$1" "$language_cases" -DCMAKE_BUILD_TYPE=Release \
    "-DKVPROPST_LANGUAGE=${1#native-}" ;;
  sanitize) ctest_leg sanitize "$cases" -DCMAKE_BUILD_TYPE=Debug -DKVPROPST_SANITIZE=ON ;;
  tsan) tsan_leg ;;
  linux-*)
    local triplet
    case $1 in
    linux-i386) triplet=i686 ;;
    linux-arm64) triplet=aarch64 ;;
    linux-s390x) triplet=s390x ;;
    esac
    ctest_label=library ctest_leg "$1" "$emulated" -DCMAKE_BUILD_TYPE=Release \
      "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/$triplet-linux-gnu.cmake"
    ;;
  windows)
    prepare_wine
    ctest_leg windows "$wine_cases" -DCMAKE_BUILD_TYPE=Release "$mingw32"
    ;;
  windows-en)
    prepare_wine
    ctest_leg windows-en "$wine_cases" -DCMAKE_BUILD_TYPE=Release "$mingw32" -DKVPROPST_LANGUAGE=en
    ;;
  windows64)
    prepare_wine
    ctest_leg windows64 "$wine_cases" -DCMAKE_BUILD_TYPE=Release \
      "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/x86_64-w64-mingw32.cmake"
    ;;
  windows-*)
    prepare_wine
    language_leg "$1" "CTest tests labelled language, each a test program under Wine or a tool run" \
      -DCMAKE_BUILD_TYPE=Release "$mingw32" "-DKVPROPST_LANGUAGE=${1#windows-}"
    ;;
  python) python_leg ;;
  wasm)
    # The WebAssembly module and its JavaScript package (js/): the package's
    # tests compare it with the native leg's tool and library.
    native_library_and_tool || return 0
    ctest_leg wasm "CTest tests: npm ci, the native tool's build, then each a node test file of the JavaScript package, its page in Chromium among them" \
      -DCMAKE_BUILD_TYPE=Release "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/wasm32-wasi.cmake" \
      "-DKVPROPST_NATIVE_BUILD=$build/native"
    ;;
  packages) packages_leg ;;
  fuzz) fuzz_leg ;;
  esac
}

mkdir -p "$build"
[[ $WINEPREFIX == /* ]] || WINEPREFIX=$PWD/$WINEPREFIX # Wine wants it absolute
for leg in "${selected[@]}"; do
  echo "=== $leg ==="
  leg_started=$SECONDS
  run_leg "$leg"
done

echo "=== summary ==="
passed_sum=0
failed_sum=0
width=0
for entry in "${summary[@]}"; do
  name=${entry%%|*}
  [ ${#name} -le $width ] || width=${#name}
done
minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
for entry in "${summary[@]}"; do
  IFS='|' read -r name passed failed unit seconds <<<"$entry"
  if [ -z "$passed" ]; then
    printf '%-*s %s  %s\n' "$width" "$name" "$(minutes "$seconds")" "$unit"
  else
    printf '%-*s %s  %5d passed, %d failed  (%s)\n' "$width" "$name" "$(minutes "$seconds")" \
      "$passed" "$failed" "$unit"
    passed_sum=$((passed_sum + passed))
    failed_sum=$((failed_sum + failed))
  fi
done
if [ ${#failed_legs[@]} -gt 0 ]; then
  echo "Failed legs: ${failed_legs[*]}"
fi
legs=${#selected[@]}
echo "time: $(minutes "$SECONDS") for $legs leg$([ "$legs" -eq 1 ] || echo s) on $jobs cores"
echo "total: $passed_sum passed, $failed_sum failed"
[ ${#failed_legs[@]} -eq 0 ]
