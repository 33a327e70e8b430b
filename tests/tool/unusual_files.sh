#!/usr/bin/env bash
# kvpropst against files that are not plain ones: inputs without end or far
# too long, --record-out pointed at devices, FIFOs, symbolic links, other
# users' and read-only files, and a standard output that cannot be written
# (POSIX builds; run as root to cover /dev/null, owners and another user,
# as CI does).
#   unusual_files.sh TOOL SAMPLES WORK MEMORY_LIMIT [EMULATOR...]
# MEMORY_LIMIT ON bounds each run's address space (not under a sanitizer or
# an emulator, which reserve much of it).
set -uo pipefail

tool=$1 samples=$2 work=$3 memory_limit=$4
shift 4
emulator=("$@")
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs the tool within 20 s (and 1 GiB) with standard output and error in
# the files out and err; its exit status is the tool's, 124 on timeout.
run() {
  (
    [ "$memory_limit" = ON ] && ulimit -v 1048576
    exec timeout 20 "${emulator[@]}" "$tool" "$@"
  ) >out 2>err
}

# The last run failed as bad input: status 1, no output, one line matching $2.
expect_bad_input() {
  local what=$1 status=$2 pattern=$3
  if [ "$status" -ne 1 ] || [ -s out ] || [ "$(wc -l <err)" -ne 1 ] ||
     ! grep -q -- "$pattern" err; then
    fail "$what: status $status, stderr: $(head -c 300 err)"
  fi
}

# --- Inputs that would not end -------------------------------------------

run image /dev/zero
expect_bad_input "image /dev/zero" $? "more than 1196 bytes"
run shooting /dev/zero
expect_bad_input "shooting /dev/zero" $? "more than 332 bytes, expected 332"
# A program is no shooting record, however long it is.
run shooting "$(command -v ls)"
expect_bad_input "shooting of a program" $? "more than 332 bytes, expected 332"
run shooting --json /dev/zero
expect_bad_input "shooting --json /dev/zero" $? "more than 16 MiB of JSON"
run streams /dev/zero
expect_bad_input "streams /dev/zero" $? "more than 16 MiB, the most a stream may hold"
yes | run streams --json -
expect_bad_input "streams --json from an endless pipe" "${PIPESTATUS[1]}" "more than 16 MiB of JSON"
truncate -s 1G sparse.bin
run image sparse.bin
expect_bad_input "image of a 1 GiB file" $? "more than 1196 bytes"
rm -f sparse.bin
yes | run build -
expect_bad_input "build from an endless pipe" "${PIPESTATUS[1]}" "more than 16 MiB of JSON"
cat /dev/zero | run image -
expect_bad_input "image from an endless pipe" "${PIPESTATUS[1]}" "more than 1196 bytes"

if [ ${#emulator[@]} -gt 0 ]; then
  [ $failures -eq 0 ] && echo "unusual files: all cases passed"
  exit $((failures > 0))
fi

# --- --record-out --------------------------------------------------------

write_record() {
  run build "$samples/still.json" --record-out "$1"
  local status=$?
  [ $status -eq 0 ] || fail "--record-out $1: status $status, stderr: $(cat err)"
}
is_record() { [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq 1196 ]; }

# A device is written, not replaced. As root the old code put a regular
# file in place of /dev/null; put the node back should that happen again.
write_record /dev/null
if [ ! -c /dev/null ]; then
  fail "/dev/null is no longer a character device"
  rm -f /dev/null && mknod -m 666 /dev/null c 1 3
fi

mkfifo fifo
timeout 20 cat fifo >fifo.read &
reader=$!
write_record fifo
wait $reader
[ -p fifo ] || fail "the FIFO was replaced"
is_record fifo.read || fail "the FIFO's reader did not get the record"

# A link is followed, relative to its own folder, and stays a link; so does
# a link to a file that does not exist yet.
mkdir real links
echo old >real/rec.bin
ln -s ../real/rec.bin links/rec.bin
write_record links/rec.bin
[ -L links/rec.bin ] || fail "the symbolic link was replaced"
is_record real/rec.bin || fail "the link's target was not replaced"
ln -s ../real/new.bin links/new.bin
write_record links/new.bin
[ -L links/new.bin ] && is_record real/new.bin || fail "a dangling link's target was not made"

# The replaced file keeps its mode (and, as root, its owner); a new one
# gets the mode the umask gives.
echo old >mode.bin
chmod 604 mode.bin
write_record mode.bin
[ "$(stat -c %a mode.bin)" = 604 ] || fail "mode 604 became $(stat -c %a mode.bin)"
(umask 077 && run build "$samples/still.json" --record-out umask.bin)
[ "$(stat -c %a umask.bin)" = 600 ] || fail "a new file under umask 077 has $(stat -c %a umask.bin)"
if [ "$(id -u)" -eq 0 ]; then
  echo old >owned.bin
  chown 65534:65534 owned.bin
  write_record owned.bin
  [ "$(stat -c %u:%g owned.bin)" = 65534:65534 ] ||
    fail "the owner 65534:65534 became $(stat -c %u:%g owned.bin)"
fi

# A file the writer may not write by its mode is refused and left alone:
# root, who could write it, is refused one that no one may write; another
# user one that its mode keeps from them, although they may replace it
# through the folder.
expect_refused() { # status what folder file
  local status=$1 what=$2 folder=$3 file=$4
  expect_bad_input "$what" "$status" "cannot write $file: the file is read-only"
  [ "$(cat "$folder/$file")" = old ] || fail "$what: $file was changed"
}
echo old >read-only.bin
chmod 444 read-only.bin
run build "$samples/still.json" --record-out read-only.bin
expect_refused $? "--record-out to a file of mode 444" . read-only.bin
if [ "$(id -u)" -eq 0 ]; then
  # The other user runs a copy that they can reach wherever the build lies.
  staged=$(mktemp -d)
  cp "$tool" "$staged/"
  cp "$(ldd "$tool" | awk '/libKvPropSt/ {print $3}')" "$samples/still.json" "$staged/"
  chmod -R a+rX "$staged"
  mkdir -m 777 shared
  as_nobody() {
    (
      [ "$memory_limit" = ON ] && ulimit -v 1048576
      cd shared &&
        exec timeout 20 setpriv --reuid=65534 --regid=65534 --clear-groups \
          env LD_LIBRARY_PATH="$staged" "$staged/$(basename "$tool")" "$@"
    ) >out 2>err
  }
  echo old >shared/root.bin
  chmod 644 shared/root.bin
  as_nobody build "$staged/still.json" --record-out root.bin
  expect_refused $? "another user's --record-out to root's file of mode 644" shared root.bin
  echo old >shared/own.bin
  chown 65534:65534 shared/own.bin
  chmod 444 shared/own.bin
  as_nobody build "$staged/still.json" --record-out own.bin
  expect_refused $? "another user's --record-out to their own file of mode 444" shared own.bin
  chmod 644 shared/own.bin
  as_nobody build "$staged/still.json" --record-out own.bin
  status=$?
  [ $status -eq 0 ] && is_record shared/own.bin &&
    [ "$(stat -c %u:%a shared/own.bin)" = 65534:644 ] ||
    fail "another user's --record-out to their own file of mode 644: status $status, $(cat err)"
  rm -rf "$staged"
else
  echo "unusual files: not run as another user (that needs root)"
fi

# Writing standard output can fail too; a batch stops then, also while its
# input goes on.
request='{"kind": "image", "input": {}}'
for args in demo --help batch; do
  yes "$request" | head -n 1000 | timeout 20 "$tool" $args >/dev/full 2>err
  status=${PIPESTATUS[2]}
  if [ $status -ne 1 ] || [ "$(wc -l <err)" -ne 1 ] ||
    ! grep -q "cannot write to standard output" err; then
    fail "$args to a full device: status $status, stderr: $(head -c 300 err)"
  fi
done
yes "$request" | timeout 20 "$tool" batch --jobs 2 >/dev/full 2>err
status=${PIPESTATUS[1]}
[ $status -eq 1 ] || fail "batch of an endless input to a full device: status $status"

# --- Batch ---------------------------------------------------------------

# A program that writes one request and waits for its answer gets it.
coproc batch { timeout 20 "$tool" batch --jobs 2; }
for size in 0 1024 2048; do
  echo "{\"kind\": \"image\", \"input\": {\"FileSize\": $size}}" >&"${batch[1]}"
  if ! IFS= read -r -t 10 answer <&"${batch[0]}" ||
     [[ $answer != "{\"line\":$((size / 1024 + 1)),\"table\":\"image\","*"\"value\":\"$((size / 1024))KB\""* ]]; then
    fail "batch as a co-process: no answer to the request of $size bytes (${answer:-none})"
    break
  fi
done
exec {batch[1]}>&-
wait "$batch_PID" || fail "batch as a co-process: status $?"

# An endless input whose answers nobody reads holds the batch's window and
# no more: the reader stops once it is full.
if [ "$memory_limit" = ON ]; then
  rm -f batch.pid
  yes "$request" | (echo $BASHPID >batch.pid && exec "$tool" batch --jobs 2) | sleep 20 &
  sleeper=$!
  sleep 3
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$(cat batch.pid)/status")
  kill "$sleeper"
  wait "$sleeper" 2>/dev/null
  [ -n "$peak" ] && [ "$peak" -lt 204800 ] ||
    fail "batch held ${peak:-?} kB of an endless input that nobody reads the answers of"
fi

leftovers=$(find . -name '*.kvpropst-*')
[ -z "$leftovers" ] || fail "temporary files left behind: $leftovers"

[ $failures -eq 0 ] && echo "unusual files: all cases passed"
exit $((failures > 0))
