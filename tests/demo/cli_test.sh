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

# Help and version on standard output, status 0, nothing on standard error.
for opt in -h --help --version; do
  "$demo" $opt >out.txt 2>err.txt; rc=$?
  [ $rc -eq 0 ] || fail "$opt exits $rc"
  [ -s err.txt ] && fail "$opt writes to stderr: $(cat err.txt)"
  [ -s out.txt ] || fail "$opt writes nothing to stdout"
done
for opt in --help --version; do
  "$demo" $opt >/dev/full 2>err.txt; rc=$?
  [ $rc -eq 1 ] && grep -q '^outbox-demo: write error' err.txt || fail "$opt >/dev/full exits $rc: $(cat err.txt)"
done
"$demo" --help >help.txt
grep -q -- '--screenshot FILE' help.txt || fail "--help does not list --screenshot"
"$demo" --version | grep -Eqx 'outbox-demo [0-9]+\.[0-9]+\.[0-9]+' || fail "--version says: $("$demo" --version)"

"$demo" --bogus >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "an unknown option exits $rc, not 2"
grep -q 'unknown option --bogus' err.txt || fail "an unknown option is not named: $(cat err.txt)"
"$demo" --bogus=1 >/dev/null 2>err.txt; rc=$?
[ "$(cat err.txt)" = 'outbox-demo: unknown option --bogus (see --help)' ] || fail "--bogus=1 says: $(cat err.txt)"
"$demo" --script >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "--script without a file exits $rc, not 2"
"$demo" --headless "$(printf 'stray\033]0;x\007')" >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "a stray argument exits $rc, not 2"
[ "$(cat err.txt)" = "outbox-demo: unexpected argument 'stray\x1B]0;x\x07' (see --help)" ] ||
  fail "a stray argument with control characters says: $(cat -v err.txt)"

# Without a display: one line on stderr, the start screen in outbox-demo.png, exit 0.
mkdir plain && (cd plain && nodisplay "$demo" >out.txt 2>err.txt); rc=$?
[ $rc -eq 0 ] || fail "the run without a display exits $rc"
[ "$(wc -l <plain/err.txt)" -eq 1 ] || fail "the run without a display says $(wc -l <plain/err.txt) lines: $(cat plain/err.txt)"
grep -q 'outbox-demo.png' plain/err.txt || fail "the no-display line does not name outbox-demo.png"
[ -s plain/out.txt ] && fail "the run without a display writes to stdout"
head -c 8 plain/outbox-demo.png 2>/dev/null | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' ||
  fail "outbox-demo.png is missing or not a PNG"

# A folder that cannot be written: one line saying so, nothing claimed, exit 1.
mkdir gone && (cd gone && rmdir ../gone && nodisplay "$demo" >/dev/null 2>../gone-err.txt); rc=$?
[ $rc -eq 1 ] || fail "the run without a display in an unwritable folder exits $rc, not 1"
[ "$(wc -l <gone-err.txt)" -eq 1 ] || fail "the unwritable folder run says $(wc -l <gone-err.txt) lines: $(cat gone-err.txt)"
grep -q 'could not be written' gone-err.txt || fail "the unwritable folder run does not say so: $(cat gone-err.txt)"
grep -q 'is in outbox-demo.png' gone-err.txt && fail "the unwritable folder run claims the start screen was written"

# A named display with no server behind it: that display named, exit 1; --headless runs.
nodisplay DISPLAY=:197 "$demo" >/dev/null 2>err.txt; rc=$?
[ $rc -eq 1 ] || fail "a display that does not answer exits $rc, not 1"
grep -q 'display :197 could not be opened' err.txt || fail "the display that does not answer is not named: $(cat err.txt)"
grep -qi 'offscreen\|XDG_RUNTIME_DIR' err.txt && fail "a display that does not answer speaks of other things: $(cat err.txt)"
nodisplay DISPLAY=:197 "$demo" --headless --screenshot named.png >/dev/null 2>err.txt; rc=$?
[ $rc -eq 0 ] || fail "--headless with a display that does not answer exits $rc: $(cat err.txt)"

# --headless --screenshot: the same start screen, nothing said.
"$demo" --headless --screenshot start.png >/dev/null 2>err.txt; rc=$?
[ $rc -eq 0 ] || fail "--screenshot exits $rc: $(cat err.txt)"
[ -s err.txt ] && fail "--headless --screenshot says something: $(cat err.txt)"
cmp -s start.png plain/outbox-demo.png || fail "--screenshot differs from the start screen written without a display"
"$demo" --headless --screenshot no/such/dir/x.png >/dev/null 2>err.txt; rc=$?
[ $rc -eq 1 ] || fail "an unwritable screenshot exits $rc, not 1"
grep -q "^outbox-demo: .*'no/such/dir/x.png'.*: No such file or directory$" err.txt ||
  fail "an unwritable screenshot says: $(cat err.txt)"

# --opt=value as well as --opt value; - for standard output and standard input.
"$demo" --headless --screenshot=eq.png >/dev/null 2>err.txt || fail "--screenshot=FILE fails: $(cat err.txt)"
cmp -s eq.png start.png || fail "--screenshot=FILE differs from --screenshot FILE"
"$demo" --headless --screenshot - >stdout.png 2>err.txt || fail "--screenshot - fails: $(cat err.txt)"
cmp -s stdout.png start.png || fail "--screenshot - differs from the file"
"$demo" --headless --dump=- >stdout.json 2>err.txt || fail "--dump=- fails: $(cat err.txt)"
grep -q '"tree": {' stdout.json || fail "--dump - does not write the dump to stdout"
printf 'button "Dispone"\n' | "$demo" --headless --script - --dump - >piped.json 2>err.txt ||
  fail "--script - fails: $(cat err.txt)"
grep -q '"Disposizione": "Orizzontale"' piped.json || fail "--script - did not run the piped steps"
"$demo" --headless --screenshot - --dump - >/dev/null 2>&1 && fail "two outputs to stdout are taken"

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
[ "$(cat err.txt)" = 'bad.txt:2: unknown step "hop"' ] || fail "a bad script says: $(cat err.txt)"
printf 'key \033[2J\n' >esc.txt
"$demo" --headless --script esc.txt >/dev/null 2>err.txt
[ "$(cat err.txt)" = 'esc.txt:1: unknown key "\x1B[2J"' ] || fail "a script with an escape says: $(cat -v err.txt)"
printf 'click 10 10\nhop 1 2\n' | "$demo" --headless --script - >/dev/null 2>err.txt
[ "$(cat err.txt)" = '<stdin>:2: unknown step "hop"' ] || fail "a bad piped script says: $(cat err.txt)"
printf 'button "Nessuno"\n' >missing.txt
"$demo" --headless --script missing.txt >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "a script naming no control exits $rc, not 2"
[ "$(cat err.txt)" = 'missing.txt:1: no visible control with the caption "Nessuno"' ] || fail "says: $(cat err.txt)"
"$demo" --headless --script no-such-file.txt >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "a missing script exits $rc, not 2"
[ "$(cat err.txt)" = "outbox-demo: cannot open 'no-such-file.txt': No such file or directory" ] ||
  fail "a missing script says: $(cat err.txt)"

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
# The window library is loaded for a window only: never in a headless run, nor without a display.
for how in "--headless" "nodisplay"; do
  if [ "$how" = nodisplay ]; then run=(nodisplay "$demo"); else run=("$demo" --headless); fi
  LD_DEBUG=libs "${run[@]}" --screenshot ld.png >/dev/null 2>ld.txt || fail "$how: the run fails: $(tail -n 3 ld.txt)"
  grep -q 'calling init' ld.txt || fail "$how: LD_DEBUG=libs shows no library loads to check"
  grep -q 'libSDL2' ld.txt && fail "$how: a run without a window loads the window library"
done
# A display but no backend module where the program looks: it says why and stops, as for a
# display that does not answer; asked to be headless it needs no module.
mkdir alone && cp "$demo" alone/
DISPLAY=:9999 OUTBOX_HEADLESS= alone/outbox-demo --screenshot alone.png >/dev/null 2>err.txt; rc=$?
[ $rc -eq 1 ] || fail "the run without the backend module exits $rc, not 1: $(cat err.txt)"
# Every place tried is named, beside the program first.
grep -q "^outbox-demo: cannot load the window backend outbox-sdl.so (tried $PWD/alone/outbox-sdl.so: not found; $PWD/alone/../lib/outbox/outbox-sdl.so: not found; .*OUTBOX_BACKEND_DIR names its folder)\$" err.txt ||
  fail "the run without the backend module says: $(cat err.txt)"
DISPLAY=:9999 alone/outbox-demo --headless --screenshot alone.png >/dev/null 2>err.txt || fail "headless without the module fails: $(cat err.txt)"
cmp -s alone.png start.png || fail "the headless run without the backend module draws another start screen"
# The timing option: one line with the time of the first frame, and no other output option.
"$demo" --headless --exit-after-first-frame >ff.txt 2>err.txt || fail "--exit-after-first-frame fails: $(cat err.txt)"
grep -Eqx 'first-frame-us [0-9]{16}' ff.txt || fail "--exit-after-first-frame prints: $(cat ff.txt)"
"$demo" --headless --exit-after-first-frame --dump x.json >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "--exit-after-first-frame with --dump exits $rc, not 2"

if [ $failures -ne 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "command line: all checks passed"
