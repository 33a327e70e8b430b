#!/usr/bin/env bash
# The README's scripts (tools/*.sh) as CI runs them, against stand-ins for
# cmake, ctest, Wine, the fuzz targets and the package tools, so that no
# build or install happens: what they reject, what they report on failure,
# and how test.sh picks, counts and times its legs.
#   scripts.sh SOURCE_DIR WORK
set -uo pipefail

source_dir=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin" || exit 1
fake=$work/bin
log=$work/calls.log
export FAKE_LOG=$log

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- Stand-ins -----------------------------------------------------------

# cmake: configures nothing; "--build DIR" of the fuzz tree makes fuzz
# targets. FAKE_FAIL=configure|build makes that step fail with a message.
cat >"$fake/cmake" <<'EOF'
#!/bin/sh
echo "cmake $*" >>"$FAKE_LOG"
if [ "$1" = --build ]; then
  if [ "${FAKE_FAIL:-}" = build ]; then
    echo "fake.cpp:1:1: error: the build broke here"
    exit 1
  fi
  case $2 in
  */fuzz)
    mkdir -p "$2/bin"
    for target in $FAKE_FUZZ_TARGETS; do
      cp "$(dirname "$0")/fuzz-target" "$2/bin/$target"
    done
    ;;
  esac
  exit 0
fi
if [ "${FAKE_FAIL:-}" = configure ]; then
  echo "CMake Error: the configuration broke here"
  exit 1
fi
exit 0
EOF
# ctest: FAKE_CTEST_<leg>="PASSED FAILED" (default "3 0") for --test-dir .../<leg>.
cat >"$fake/ctest" <<'EOF'
#!/bin/bash
echo "ctest $*" >>"$FAKE_LOG"
leg=$(basename "$2")
counts=FAKE_CTEST_${leg//-/_}
read -r passed failed <<<"${!counts:-3 0}"
total=$((passed + failed))
echo "$((100 * passed / total))% tests passed, $failed tests failed out of $total"
[ "$failed" -eq 0 ] || exit 8
EOF
# A fuzz target: a fault when its name is in FAKE_FUZZ_FAULT.
cat >"$fake/fuzz-target" <<'EOF'
#!/bin/sh
echo "Done 10 runs in 1 second(s)" >&2
case " ${FAKE_FUZZ_FAULT:-} " in *" $(basename "$0") "*) exit 1 ;; esac
EOF
# dpkg-query: every package installed but those in FAKE_MISSING.
cat >"$fake/dpkg-query" <<'EOF'
#!/bin/sh
for package; do :; done
echo "dpkg-query $package" 2>/dev/null >>"$FAKE_LOG"
case " ${FAKE_MISSING:-} " in *" $package "*) exit 1 ;; esac
printf 'install ok installed'
EOF
# locale -a: the locales Wine takes the double-byte and Central and
# Eastern European code pages from, and the Italian locales too unless
# FAKE_NO_ITALIAN=1.
cat >"$fake/locale" <<'EOF'
#!/bin/sh
printf 'C\nC.utf8\nPOSIX\nja_JP.utf8\nzh_CN.utf8\nzh_TW.utf8\nko_KR.utf8\nru_RU.utf8\npl_PL.utf8\n'
[ "${FAKE_NO_ITALIAN:-}" = 1 ] || printf 'it_IT.iso88591\nit_IT.utf8\n'
EOF
# What must never run here.
for tool in apt-get dpkg locale-gen; do
  printf '#!/bin/sh\necho "%s must not run in this test" >&2\nexit 99\n' "$tool" >"$fake/$tool"
done
printf '#!/bin/sh\nexit 0\n' >"$fake/wineboot"
chmod +x "$fake"/*

FAKE_FUZZ_TARGETS=$(sed -n 's/^targets=\${\*:-"\(.*\)"}$/\1/p' "$source_dir/tools/fuzz.sh")
export FAKE_FUZZ_TARGETS
[ -n "$FAKE_FUZZ_TARGETS" ] || fail "no fuzz target list found in tools/fuzz.sh"
set -- $FAKE_FUZZ_TARGETS
fuzz_target_count=$#
second_target=$2

export PATH="$fake:$PATH" KVPROPST_BUILD_DIR=$work/build

# Runs a script with the stand-ins; its output in out (both streams).
run() {
  : >"$log"
  timeout 60 env "$@" >"$work/out" 2>&1
}
# Runs of blanks count as one: the summary pads the leg names to the longest.
output_has() { tr -s ' ' <"$work/out" | grep -qF -- "$(tr -s ' ' <<<"$1")"; }
last_line_is() { [ "$(tail -n 1 "$work/out")" = "$1" ]; }
# The closing line's sums, from the legs' own lines above it.
sums_of_legs() {
  awk '$2 ~ /^[0-9]+:[0-5][0-9]$/ && $4 == "passed," && $6 == "failed" { p += $3; f += $5 } END { printf "%d %d", p, f }' "$work/out"
}
failed_legs_include() { # leg...
  local line
  line=$(grep -E '^Failed legs: ' "$work/out") || return 1
  for leg; do
    [[ " ${line#Failed legs: } " == *" $leg "* ]] || return 1
  done
}

# --- fuzz.sh and KVPROPST_FUZZ_SECONDS take positive whole numbers ------

for bad in "" 0 -5 1.5 abc " 5" 05 10x 9999999999; do
  run bash "$source_dir/tools/fuzz.sh" "$bad"
  status=$?
  if [ $status -ne 2 ] || ! output_has "SECONDS must be a whole number" || [ -s "$log" ]; then
    fail "fuzz.sh '$bad': status $status, $(cat "$work/out")"
  fi
done
run KVX_FUZZ_JOBS=two bash "$source_dir/tools/fuzz.sh" 5
[ $? -eq 2 ] && output_has "KVX_FUZZ_JOBS must be" || fail "fuzz.sh took KVX_FUZZ_JOBS=two"

for bad in -1 abc 05 1e3 " 7"; do
  run KVPROPST_FUZZ_SECONDS="$bad" bash "$source_dir/tools/test.sh"
  status=$?
  # Refused before anything is installed or built.
  if [ $status -ne 2 ] || ! output_has "KVPROPST_FUZZ_SECONDS must be" || [ -s "$log" ]; then
    fail "test.sh with KVPROPST_FUZZ_SECONDS='$bad': status $status, $(cat "$work/out")"
  fi
done

# --- test.sh: a line per leg in its own unit and its time, and the sums --

# A leg's line: its name, its time, then TEXT (an extended regex).
leg_line_has() { # LEG TEXT
  tr -s ' ' <"$work/out" | grep -qE -- "^$1 [0-9]+:[0-5][0-9] $2"
}

run KVPROPST_FUZZ_SECONDS=1 FAKE_CTEST_sanitize="4 0" FAKE_CTEST_windows="2 1" \
  FAKE_FUZZ_FAULT="$second_target" bash "$source_dir/tools/test.sh"
status=$?
fuzz_passed=$((fuzz_target_count - 1))
[ $status -ne 0 ] || fail "test.sh exited 0 with a failing test and fuzz target"
leg_line_has native "3 passed, 0 failed \(CTest tests, each a GoogleTest case" ||
  fail "no native line"
leg_line_has sanitize "4 passed, 0 failed" || fail "no sanitize line"
leg_line_has windows "2 passed, 1 failed \(CTest tests, each a test program under Wine" ||
  fail "no windows line"
leg_line_has fuzz "$fuzz_passed passed, 1 failed \(fuzz targets, 1 s each" ||
  fail "no fuzz line"
output_has "Failed legs: windows fuzz" || fail "the failed legs are not named"
leg_count=$(bash "$source_dir/tools/test.sh" --list | wc -l)
[ "$(grep -E '^=== [A-Za-z0-9-]+ ===$' "$work/out" | grep -cv summary)" -eq "$leg_count" ] ||
  fail "not every leg of --list ran"
read -r passed_sum failed_sum <<<"$(sums_of_legs)"
[ "$failed_sum" -eq 2 ] || fail "the legs' lines count $failed_sum failures, not 2"
last_line_is "total: $passed_sum passed, 2 failed" ||
  fail "closing line: $(tail -n 1 "$work/out")"
grep -qE "^time: [0-9]+:[0-5][0-9] for $leg_count legs on [0-9]+ cores$" "$work/out" ||
  fail "no line of the whole time"

run KVPROPST_FUZZ_SECONDS=0 bash "$source_dir/tools/test.sh"
status=$?
[ $status -eq 0 ] || fail "test.sh without fuzzing: status $status"
leg_line_has fuzz "skipped \(KVPROPST_FUZZ_SECONDS=0\)" || fail "fuzzing not shown as skipped"
read -r passed_sum failed_sum <<<"$(sums_of_legs)"
last_line_is "total: $passed_sum passed, 0 failed" || fail "closing line: $(tail -n 1 "$work/out")"
! grep -qE "^dpkg-query libclang-rt-dev|/fuzz" "$log" || fail "fuzzing was prepared though skipped"

run KVPROPST_FUZZ_SECONDS=0 FAKE_FAIL=build bash "$source_dir/tools/test.sh"
status=$?
[ $status -ne 0 ] || fail "test.sh exited 0 though no leg built"
leg_line_has native "not run: the build failed" || fail "the failed build is not reported"
failed_legs_include native sanitize windows || fail "the unbuilt legs are not named"

# Legs by name: those alone run, in the table's order, with only what they
# need installed; the python leg builds the native library and tool itself
# when the native leg does not run.
run bash "$source_dir/tools/test.sh" python native-de
status=$?
[ $status -eq 0 ] || fail "test.sh python native-de: status $status, $(cat "$work/out")"
[ "$(grep -E '^=== ' "$work/out" | xargs)" = "=== native-de === === python === === summary ===" ] ||
  fail "test.sh python native-de ran $(grep -E '^=== ' "$work/out" | xargs)"
grep -qE "^cmake --build $work/build/native -j [0-9]+ --target KvPropSt kvpropst$" "$log" ||
  fail "the python leg alone did not build the native library and tool"
! grep -qE "^dpkg-query (wine|clang|qemu-user|lintian)" "$log" ||
  fail "test.sh python native-de looked for packages other legs need"
grep -qx "dpkg-query python3-pytest" "$log" || fail "the python leg's packages were not looked for"
run bash "$source_dir/tools/test.sh" native windows-eu
[ $? -eq 2 ] && output_has "no leg 'windows-eu'" && [ ! -s "$log" ] ||
  fail "test.sh took an unknown leg: $(cat "$work/out")"
bash "$source_dir/tools/test.sh" --list >"$work/out"
while IFS= read -r line; do
  [[ $line =~ ^[A-Za-z0-9-]+\ +[^\ ] ]] || fail "--list line '$line' is not a leg and what it runs"
done <"$work/out"
grep -qE '^linux-s390x +.*qemu' "$work/out" || fail "--list does not say what linux-s390x runs"

# --- demo.sh shows the step that failed ---------------------------------

for step in configure build; do
  run FAKE_FAIL=$step bash "$source_dir/tools/demo.sh"
  status=$?
  case $step in
  configure) expected="CMake Error: the configuration broke here" what="configuring the build" ;;
  build) expected="error: the build broke here" what="building the library and the tool" ;;
  esac
  if [ $status -ne 1 ] || ! output_has "$expected" || ! output_has "demo: $what failed"; then
    fail "demo.sh with a failing $step: status $status, $(cat "$work/out")"
  fi
done

# --- install-deps.sh by purpose, for a user who is not root --------------

# As root, run it as nobody, from a copy that nobody can reach wherever the
# checkout lies.
as_user=()
install_deps_script=$source_dir/tools/install-deps.sh
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  staged=$(mktemp -d)
  trap 'rm -rf "$staged"' EXIT
  cp "$install_deps_script" "$fake"/* "$staged/"
  chmod -R a+rX "$staged"
  install_deps_script=$staged/install-deps.sh
fi
install_deps() {
  run "$@" PATH="${staged:-$fake}:$PATH" "${as_user[@]}" bash "$install_deps_script" "${groups[@]}"
}

groups=(build)
install_deps FAKE_NO_ITALIAN=1
status=$?
[ $status -eq 0 ] && [ ! -s "$work/out" ] ||
  fail "the demo's packages without the Italian locales: status $status, $(cat "$work/out")"
groups=(build test)
install_deps FAKE_NO_ITALIAN=1
[ $? -eq 1 ] && output_has "locale 'it_IT.UTF-8 UTF-8'" && output_has "as root" ||
  fail "missing locales not named: $(cat "$work/out")"
groups=(build windows)
install_deps FAKE_MISSING="ninja-build wine32:i386"
[ $? -eq 1 ] && output_has "build, the library and the kvpropst tool: ninja-build" &&
  output_has "windows, the 32-bit Windows DLL and Wine to test it: wine32:i386" ||
  fail "missing packages not named by group: $(cat "$work/out")"
groups=(build nonsense)
install_deps
[ $? -eq 2 ] && output_has "unknown group 'nonsense'" || fail "an unknown group was taken"

[ $failures -eq 0 ] && echo "scripts: all cases passed"
exit $((failures > 0))
