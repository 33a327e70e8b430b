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

# Lintian tags accepted, with the reason: the packages are not uploaded to
# Debian, so no bug of Debian's asks for them.
accepted_tags="
initial-upload-closes-no-bugs"

# lintian_clean NAME FILE: shows what lintian says of package FILE, and
# fails for each error or warning tag of it but the accepted ones.
lintian_clean() {
  local name=$1 file=$2 output tags tag
  if ! output=$(lintian --fail-on none --display-info "$file" 2>&1); then
    fail "$name: lintian did not run: $output"
    return
  fi
  grep -E '^[EWI]: ' <<<"$output" || true
  tags=$(grep -E '^[EW]: ' <<<"$output" | awk '{print $3}' | sort -u)
  for tag in $tags; do
    grep -qx "$tag" <<<"$accepted_tags" || fail "$name: lintian reports $tag"
  done
}
