#!/usr/bin/env bash
# The bash completion of kvpropst offers the commands and options that
# kvpropst --help lists, each option with the commands that take it, the
# formats after --format, and file names where a FILE goes.
#   completion.sh TOOL COMPLETION WORK
set -uo pipefail

tool=$1 completion=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
touch -- still.json -old.bin
# shellcheck source=/dev/null
source "$completion"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# What completing the last word of the line offers, sorted, one a line.
offered() {
  read -ra COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _kvpropst
  printf '%s\n' "${COMPREPLY[@]}" | sort
}
expect() { # line, expected words
  local got
  got=$(offered "$1" | xargs)
  [ "$got" = "$2" ] || fail "'$1' offers '$got', not '$2'"
}

help=$("$tool" --help) || fail "kvpropst --help failed"
# A command's line starts two blanks in; its text may go on below it.
commands=$(sed -n '/^Commands:$/,/^$/p' <<<"$help" | awk '/^  [^ ]/ {print $1}' | sort -u | xargs)
expect "kvpropst " "$commands"
expect "kvpropst st" "streams"

# Every option of --help, and none besides, is offered for some command.
options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u | xargs)
all=$(for command in $commands; do offered "kvpropst $command --"; done | grep -vx -- '--' |
  sort -u | xargs)
[ "$all" = "$options" ] || fail "the options offered are '$all', --help's '$options'"

expect "kvpropst build --" \
  "-- --all --date-locale --explain --format --help --index --language --record-out --version"
expect "kvpropst image --" \
  "-- --all --date-locale --format --help --index --json --language --record-out --version"
expect "kvpropst streams --" "-- --format --help --json --version"
expect "kvpropst batch --" "-- --all --date-locale --help --jobs --language --version"
expect "kvpropst languages --" "--help --version"
expect "kvpropst build --format " "csv json table"
expect "kvpropst streams --format " "json table"
expect "kvpropst build --explain --format " "json table"
expect "kvpropst build --record-out st" "still.json"
# The languages are the tool's own: COMP_WORDS[0] names it.
expect "$tool demo --language " "$("$tool" languages | sort | xargs)"
expect "$tool demo --language e" "en es"
expect "kvpropst batch --jobs " ""
# The system's locales, as locale -a names them.
expect "kvpropst demo --date-locale " "$(locale -a 2>/dev/null | sort | xargs)"
expect "kvpropst build --date-locale C st" "still.json"
expect "kvpropst batch --jobs 4 st" "still.json"
expect "kvpropst image st" "still.json"
expect "kvpropst image -- -" "-old.bin"
expect "kvpropst help " ""

[ $failures -eq 0 ] && echo "completion: all cases passed"
exit $((failures > 0))
