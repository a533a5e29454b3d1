#!/usr/bin/env bash
# The programs' files from outside: inputs that are no regular file or too large are refused by
# name; an output written onto its own input works; a write cut short (a file size limit, a full
# device) fails and leaves the old file whole, with no temporary file beside it.
#   files_cli_test.sh DFMCONV OUTBOX_DEMO WORK_DIR
set -u
dfmconv=$1
demo=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# expect RC PATTERN COMMAND...: the exit status and a part of what it says on stderr.
expect() {
  local want=$1 pattern=$2
  shift 2
  "$@" >/dev/null 2>err.txt
  local rc=$?
  [ $rc -eq "$want" ] || fail "$* exits $rc, not $want: $(cat err.txt)"
  grep -qF -- "$pattern" err.txt || fail "$* does not say '$pattern': $(cat err.txt)"
}
# cut KB COMMAND...: runs the command with files limited to KB kilobytes, the signal ignored.
cut() {
  local kb=$1
  shift
  (ulimit -f "$kb"; trap '' XFSZ; exec "$@")
}
only() { [ "$(ls -A | sort | tr '\n' ' ')" = "$* " ] || fail "the folder holds: $(ls -A | tr '\n' ' ')"; }

# A description of about 300 kB: one long caption.
{
  echo "object Form1: TForm"
  printf "  Caption = '%s'\n" "$(head -c 300000 /dev/zero | tr '\0' 'x')"
  echo "end"
} >big.txt
"$dfmconv" --to-binary big.txt big.bin || fail "the large description does not convert"
cp big.bin keep.bin

# Inputs refused by name.
head -c 70000000 /dev/zero >huge.txt
expect 1 "huge.txt: larger than 67108864 bytes" "$dfmconv" --check huge.txt
rm huge.txt
expect 1 "/dev/zero: not a regular file" "$dfmconv" --check /dev/zero
expect 1 "$work: not a regular file" "$dfmconv" --check "$work"
expect 2 "outbox-demo: /dev/zero: not a regular file" "$demo" --headless --script /dev/zero
expect 2 "outbox-demo: $work: not a regular file" "$demo" --headless --script "$work"

# Writes cut short: the old file stays.
expect 1 "cannot write 'keep.bin': File too large" cut 64 "$dfmconv" --to-binary big.txt keep.bin
cmp -s keep.bin big.bin || fail "a binary output cut short changed the old file"
cp big.txt self.txt
expect 1 "cannot write 'self.txt': File too large" cut 64 "$dfmconv" --to-text self.txt self.txt
cmp -s self.txt big.txt || fail "a conversion onto itself cut short changed the file"
expect 1 "cannot write '/dev/full': No space left on device" "$dfmconv" --to-text big.bin /dev/full
echo old >dump.json
echo old >shot.png
expect 1 "cannot write 'dump.json': File too large" cut 1 "$demo" --headless --dump dump.json
expect 1 "cannot write 'shot.png': File too large" cut 1 "$demo" --headless --screenshot shot.png
printf 'screenshot shot.png\n' >steps.txt
expect 2 "steps.txt:1: screenshot: cannot write 'shot.png': File too large" cut 1 "$demo" --headless --script steps.txt
printf 'dump dump.json\n' >steps.txt
expect 2 "steps.txt:1: dump: cannot write 'dump.json': File too large" cut 1 "$demo" --headless --script steps.txt
[ "$(cat dump.json shot.png)" = "$(printf 'old\nold')" ] || fail "a dump or screenshot cut short changed the old file"
only big.bin big.txt dump.json err.txt keep.bin self.txt shot.png steps.txt

# Onto itself, whole: binary to text and back in place.
cp big.bin self.bin
"$dfmconv" --to-text big.bin ref.txt || fail "the large description does not convert to text"
"$dfmconv" --to-text self.bin self.bin || fail "converting a file onto itself fails"
cmp -s self.bin ref.txt || fail "converting onto itself gives another text"
"$dfmconv" --to-binary self.bin self.bin && cmp -s self.bin big.bin || fail "converting back onto itself differs"

if [ $failures -ne 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "files: all checks passed"
