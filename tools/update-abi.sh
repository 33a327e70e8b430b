#!/usr/bin/env bash
# Writes the ABI baseline in abi/ anew from this tree: the libabigail
# description of libKvPropSt.so.1 (libKvPropSt.abi) and the values of the
# header's constants (constants.txt). It refuses any change that
# docs/abi.md does not allow in the header's version, leaving abi/ as it
# was: a minor version may add functions (in its own version node) and
# constants; only a new major version may change or remove anything. Runs
# on amd64, which the baseline describes; builds in KVPROPST_BUILD_DIR/abi
# (default build/abi).
#   tools/update-abi.sh
set -euo pipefail

if [ $# -ne 0 ]; then
  echo "usage: $0" >&2
  exit 2
fi
if [ "$(uname -m)" != x86_64 ]; then
  echo "$0: the baseline describes the amd64 library; run this on amd64, not $(uname -m)" >&2
  exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVPROPST_BUILD_DIR:-$root/build}/abi
"$root/tools/install-deps.sh" build test

# Both files or neither: a refusal of the second restores the first.
saved=$(mktemp -d)
trap 'rm -rf "$saved"' EXIT
cp -p "$root"/abi/* "$saved/"
mkdir -p "$(dirname "$build")"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVPROPST_LANGUAGE=it \
  -DKVPROPST_BUILD_TOOL=OFF >"$build.log" 2>&1 || {
  cat "$build.log" >&2
  exit 1
}
if ! cmake --build "$build" --target kvpropst_update_abi; then
  cp -p "$saved"/* "$root/abi/"
  echo "$0: abi/ left as it was" >&2
  exit 1
fi
git -C "$root" status --short -- abi
