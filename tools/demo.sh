#!/usr/bin/env bash
# Builds the library and the kvpropst tool, then runs the library on the
# sample data built into the tool and prints both display tables, in the
# language KVPROPST_LANGUAGE names (Italian by default).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
language=${KVPROPST_LANGUAGE:-it}
build=${KVPROPST_BUILD_DIR:-$root/build}/demo
if [ "$language" != it ]; then
  build=$build-$language
fi

"$root/tools/install-deps.sh" build

# Runs a step with its output in a log; when it fails, shows the end of
# the log and says which step it was.
step() {
  local what=$1 log=$build/$2
  shift 2
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "demo: $what failed; the whole output is in $log" >&2
    exit 1
  fi
}

mkdir -p "$build"
step "configuring the build" configure.log \
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVPROPST_BUILD_TESTS=OFF \
    -DKVPROPST_LANGUAGE="$language"
step "building the library and the tool" build.log \
  cmake --build "$build" --target kvpropst -j "$(nproc)"
exec "$build/bin/kvpropst" demo "$@"
