#!/usr/bin/env bash
# The program's command line: help, bad options, the run without a display, scripts and their
# errors, screenshots and dumps.   cli_test.sh OUTBOX_DEMO WORK_DIR
set -u
demo=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY OUTBOX_HEADLESS= "$@"; }

"$demo" --help >help.txt 2>&1; rc=$?
[ $rc -eq 0 ] || fail "--help exits $rc"
grep -q -- '--screenshot FILE' help.txt || fail "--help does not list --screenshot"

"$demo" --bogus >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "an unknown option exits $rc, not 2"
grep -q 'unknown option --bogus' err.txt || fail "an unknown option is not named: $(cat err.txt)"
"$demo" --script >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "--script without a file exits $rc, not 2"

# Without a display: one line on stderr, the start screen in outbox-demo.png, exit 0.
mkdir plain && (cd plain && nodisplay "$demo" >out.txt 2>err.txt); rc=$?
[ $rc -eq 0 ] || fail "the run without a display exits $rc"
[ "$(wc -l <plain/err.txt)" -eq 1 ] || fail "the run without a display says $(wc -l <plain/err.txt) lines: $(cat plain/err.txt)"
grep -q 'outbox-demo.png' plain/err.txt || fail "the no-display line does not name outbox-demo.png"
[ -s plain/out.txt ] && fail "the run without a display writes to stdout"
head -c 8 plain/outbox-demo.png 2>/dev/null | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' ||
  fail "outbox-demo.png is missing or not a PNG"

# --headless --screenshot: the same start screen, nothing said.
"$demo" --headless --screenshot start.png >/dev/null 2>err.txt; rc=$?
[ $rc -eq 0 ] || fail "--screenshot exits $rc: $(cat err.txt)"
[ -s err.txt ] && fail "--headless --screenshot says something: $(cat err.txt)"
cmp -s start.png plain/outbox-demo.png || fail "--screenshot differs from the start screen written without a display"
"$demo" --headless --screenshot no/such/dir/x.png >/dev/null 2>err.txt; rc=$?
[ $rc -eq 1 ] || fail "an unwritable screenshot exits $rc, not 1"

# A script: steps, its own screenshot and dump, then the final dump.
cat >steps.txt <<'STEPS'
# strip on top, then one page more
button "Dispone"

button "Aggiunge pagina"
screenshot mid.png
dump mid.json
resize 500 400
STEPS
"$demo" --headless --script steps.txt --dump end.json >/dev/null 2>err.txt; rc=$?
[ $rc -eq 0 ] || fail "a good script exits $rc: $(cat err.txt)"
[ -s mid.png ] || fail "the script's screenshot is missing"
grep -q '"Disposizione": "Orizzontale"' mid.json || fail "the script's dump does not show Orizzontale"
grep -q '"Width": 500' end.json || fail "the final dump does not show the new width"
grep -q '"PaginaLarghezza": 51' end.json || fail "the final dump lacks the component's page width"
grep -q '"tree": {' end.json || fail "the final dump lacks the tree"

printf 'click 10 10\nhop 1 2\n' >bad.txt
"$demo" --headless --script bad.txt >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "a bad script exits $rc, not 2"
[ "$(cat err.txt)" = 'script:2: unknown step "hop"' ] || fail "a bad script says: $(cat err.txt)"
printf 'button "Nessuno"\n' >missing.txt
"$demo" --headless --script missing.txt >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "a script naming no control exits $rc, not 2"
[ "$(cat err.txt)" = 'script:1: no visible control with the caption "Nessuno"' ] || fail "says: $(cat err.txt)"
"$demo" --headless --script no-such-file.txt >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "a missing script exits $rc, not 2"

# The device scale: --scale, else OUTBOX_SCALE; the screenshot in device pixels, the dump the same.
pngsize() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }
# (the script leaves a 492 x 373 client area)
for c in "--scale 2:984x746" "--scale 1:492x373" "OUTBOX_SCALE=3:1476x1119" "OUTBOX_SCALE=3 --scale 2:984x746"; do
  args=${c%%:*}
  want=${c##*:}
  env_part=""
  [ "${args#OUTBOX_SCALE=}" != "$args" ] && env_part=${args%% *} && args=${args#"$env_part"}
  # shellcheck disable=SC2086
  env $env_part "$demo" --headless $args --script steps.txt --screenshot scaled.png --dump scaled.json >/dev/null 2>err.txt ||
    fail "$c: exits non-zero: $(cat err.txt)"
  [ "$(pngsize scaled.png)" = "$want" ] || fail "$c: the screenshot is $(pngsize scaled.png), not $want"
  cmp -s scaled.json end.json || fail "$c: the dump differs from the one at scale 1"
done
for bad in 0 5 x 22 ""; do
  "$demo" --headless --scale "$bad" --dump /dev/null >/dev/null 2>err.txt; rc=$?
  [ $rc -eq 2 ] || fail "--scale '$bad' exits $rc, not 2"
done

if [ $failures -ne 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "command line: all checks passed"
