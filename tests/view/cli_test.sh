#!/usr/bin/env bash
# The viewer's command line: help, version, bad options and arguments, bad files named on
# standard error and left out, a script with toolbar buttons, screenshots and dumps, and
# nothing written that was not asked for.   cli_test.sh OUTBOX_VIEW VIEW_DOCGEN WORK_DIR
set -u
view=$1
gen=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY OUTBOX_HEADLESS= "$@"; }

"$view" --help >help.txt 2>help-err.txt; rc=$?
[ $rc -eq 0 ] || fail "--help exits $rc"
[ -s help-err.txt ] && fail "--help writes to stderr"
"$view" -h >h.txt 2>&1 && cmp -s h.txt help.txt || fail "-h does not show the help"
grep -q -- '--screenshot FILE' help.txt || fail "--help does not list --screenshot"
grep -q 'natural name order' help.txt || fail "--help does not explain folders"
for opt in --help --version; do
  "$view" $opt >/dev/full 2>err.txt; rc=$?
  [ $rc -eq 1 ] && grep -q '^outbox-view: write error' err.txt || fail "$opt >/dev/full exits $rc: $(cat err.txt)"
done
"$view" --version >version.txt 2>&1; rc=$?
[ $rc -eq 0 ] || fail "--version exits $rc"
grep -Eq '^outbox-view [0-9]+\.[0-9]+\.[0-9]+$' version.txt || fail "--version says: $(cat version.txt)"
"$view" --bogus x.pdf >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "an unknown option exits $rc, not 2"
grep -q 'unknown option --bogus' err.txt || fail "an unknown option is not named: $(cat err.txt)"
for bad in "--scale 5" "--scale=x" "--scale"; do
  # shellcheck disable=SC2086
  "$view" --headless $bad x.pdf >/dev/null 2>err.txt; rc=$?
  [ $rc -eq 2 ] || fail "$bad exits $rc, not 2"
  grep -q '^outbox-view: --scale needs a whole number from 1 to 4 (see --help)$' err.txt || fail "$bad: $(cat err.txt)"
done
"$view" --headless --script none.txt x.pdf >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "a missing script exits $rc, not 2"
grep -q "^outbox-view: cannot open 'none.txt': No such file or directory$" err.txt || fail "missing script: $(cat err.txt)"
"$view" --headless >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "no file exits $rc, not 2"
grep -qx 'outbox-view: no file or folder given (see --help)' err.txt || fail "no file is not explained: $(cat err.txt)"

mkdir docs docs/photos
"$gen" pdf docs/report.pdf 12 || fail "view-docgen pdf failed"
for i in 1 10; do "$gen" png "docs/photos/p$i.png" "$i" || fail "view-docgen png failed"; done
"$gen" jpeg docs/photos/p2.jpg 2 || fail "view-docgen jpeg failed"
"$gen" encrypted docs/locked.pdf || fail "view-docgen encrypted failed"
printf '%%PDF-1.4\nnot really\n' >docs/broken.pdf
ls -R docs >before.txt

# Bad files: each named once on stderr; the rest opens; the dump tells the pages.
"$view" --headless --dump dump.json docs/report.pdf docs/locked.pdf docs/broken.pdf docs/none.png docs/photos \
  >out.txt 2>err.txt; rc=$?
[ $rc -eq 0 ] || fail "a run with bad files among good ones exits $rc: $(cat err.txt)"
[ "$(wc -l <err.txt)" -eq 3 ] || fail "expected three lines on stderr: $(cat err.txt)"
grep -q 'locked.pdf: encrypted' err.txt || fail "the encrypted PDF is not named: $(cat err.txt)"
grep -q 'broken.pdf: damaged' err.txt || fail "the broken PDF is not named: $(cat err.txt)"
grep -q '^outbox-view: docs/none.png: No such file or directory$' err.txt || fail "the missing file is not named: $(cat err.txt)"
grep -q '"PageCount": 15' dump.json || fail "the dump does not count 15 pages: $(grep PageCount dump.json)"
grep -q '"ThumbnailsDone": 15' dump.json || fail "the thumbnails are not all made before the dump"
grep -q 'Skipped docs/none.png: No such file or directory (and 2 more)' dump.json || fail "the status does not name the last bad file"
[ -s out.txt ] && fail "the viewer writes to stdout"

# Only bad files: exit 1, and the window says there are no pages.
"$view" --headless --dump bad.json docs/broken.pdf >/dev/null 2>err.txt; rc=$?
[ $rc -eq 1 ] || fail "a run with no page exits $rc, not 1"
grep -q '"Status": "No pages' bad.json || fail "no pages: $(grep Status bad.json)"

# A picture whose header is sound and whose data is not: named when it is rendered and left
# out; with nothing else given, no page is left: exit 1.
head -c 60 docs/photos/p1.png >cut.png
"$view" --headless --dump cut.json cut.png >/dev/null 2>err.txt; rc=$?
[ $rc -eq 1 ] || fail "a run whose only picture is bad exits $rc, not 1"
grep -q '^outbox-view: cut.png: ' err.txt || fail "the bad picture is not named: $(cat err.txt)"
grep -q '"PageCount": 0' cut.json || fail "the bad picture is not left out: $(grep PageCount cut.json)"

# A script: the toolbar's buttons change the page and the zoom; steps let rendering finish.
cat >steps.txt <<'STEPS'
button "Next"
button "Next"
button "Zoom -"
button "Arrange"
dump steps.json
STEPS
"$view" --headless --script steps.txt --screenshot steps.png docs/photos docs/report.pdf 2>err.txt; rc=$?
[ $rc -eq 0 ] || fail "the script run exits $rc: $(cat err.txt)"
grep -q '"Page": 3' steps.json || fail "two presses of Next do not reach page 3: $(grep '"Page"' steps.json)"
grep -q '"ZoomPercent": 75' steps.json || fail "Zoom - does not give 75 %"
grep -q '"Disposizione": 1' steps.json || fail "Arrange does not put the strip on top"
grep -q '"Status": "Page 3 of 15 — p10.png"' steps.json || fail "status: $(grep Status steps.json)"
head -c 8 steps.png | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || fail "steps.png is not a PNG"

# Keys through the form's key handling: Page Down, End, Page Up, Ctrl+Equals; values given
# as --opt=value; the pictures decode (p2 is a JPEG) and the last page of the PDF shows.
cat >keys.txt <<'STEPS'
key PageDown
key End
key PageUp
key Ctrl+Equals
key Ctrl+Equals
key Ctrl+Minus
STEPS
"$view" --headless --script=keys.txt --dump=keys.json docs/photos docs/report.pdf 2>err.txt; rc=$?
[ $rc -eq 0 ] || fail "the key script exits $rc: $(cat err.txt)"
[ -s err.txt ] && fail "the key script run complains: $(cat err.txt)"
grep -q '"Page": 14' keys.json || fail "PageDown, End, PageUp do not reach page 14: $(grep '"Page"' keys.json)"
grep -q '"ZoomPercent": 125' keys.json || fail "Ctrl+Equals twice and Ctrl+Minus do not give 125 %"

# Scale 2: the screenshot has twice the size on each side, of the same picture.
"$view" --headless --screenshot s1.png docs/report.pdf 2>/dev/null || fail "the scale-1 screenshot failed"
"$view" --headless --scale 2 --screenshot s2.png docs/report.pdf 2>/dev/null || fail "the --scale 2 screenshot failed"
OUTBOX_SCALE=2 "$view" --headless --screenshot s2env.png docs/report.pdf 2>/dev/null || fail "the OUTBOX_SCALE=2 screenshot failed"
size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print ($1 * 16777216 + $2 * 65536 + $3 * 256 + $4) "x" ($5 * 16777216 + $6 * 65536 + $7 * 256 + $8) }'; }
[ "$(size s1.png)" = "792x573" ] || fail "the scale-1 screenshot is $(size s1.png)"
[ "$(size s2.png)" = "1584x1146" ] || fail "the scale-2 screenshot is $(size s2.png)"
[ "$(size s2env.png)" = "1584x1146" ] || fail "OUTBOX_SCALE=2 gives $(size s2env.png)"

# Without a display and without --screenshot or --dump: nothing is written, exit 1.
mkdir plain && (cd plain && nodisplay "$view" ../docs/report.pdf >out.txt 2>err.txt); rc=$?
[ $rc -eq 1 ] || fail "the run without a display exits $rc, not 1"
grep -q 'nothing to show' plain/err.txt || fail "the no-display run does not say why: $(cat plain/err.txt)"
[ "$(ls plain)" = "$(printf 'err.txt\nout.txt')" ] || fail "the no-display run wrote: $(ls plain)"
ls -R docs >after.txt
cmp -s before.txt after.txt || fail "files appeared beside the documents: $(diff before.txt after.txt)"

"$view" --headless --screenshot no/such/dir/x.png docs/report.pdf >/dev/null 2>err.txt; rc=$?
[ $rc -eq 1 ] || fail "an unwritable screenshot exits $rc, not 1"
grep -q '^outbox-view: .*no/such/dir/x.png.*: No such file or directory$' err.txt || fail "unwritable screenshot: $(cat err.txt)"

[ $failures -eq 0 ] && echo "all command-line checks passed"
exit $failures
