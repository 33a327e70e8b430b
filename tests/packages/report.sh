# shellcheck shell=bash
# What the package checks share, sourced: fail records a failed check and
# lets the run go on; finish ends the run with the outcome of them all.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "every check passed"
  exit 0
}
