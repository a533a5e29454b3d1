#!/usr/bin/env bash
# outbox-form's command line: help, version, its own options among the shared ones, the batch
# run's pictures, summary and report, refused files, and a headless screenshot of the window.
#   cli_test.sh OUTBOX_FORM FIXTURE_DIR WORK_DIR
set -u
prog=$1
data=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$prog" --help >help.txt 2>&1 || fail "--help exits $?"
grep -q -- '--screenshot-dir DIR' help.txt || fail "--help does not list --screenshot-dir"
"$prog" --version | grep -Eq '^outbox-form [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"
"$prog" --bogus x.dfm >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "an unknown option exits $rc, not 2"
grep -q 'unknown option --bogus' err.txt || fail "unknown option: $(cat err.txt)"
"$prog" --report >/dev/null 2>err.txt; rc=$?
[ $rc -eq 2 ] || fail "--report without a file exits $rc"
grep -q '^outbox-form: --report needs a file name (see --help)$' err.txt || fail "--report alone: $(cat err.txt)"
for opt in --help --version; do
  "$prog" $opt >/dev/full 2>err.txt; rc=$?
  [ $rc -eq 1 ] && grep -q '^outbox-form: write error' err.txt || fail "$opt >/dev/full exits $rc: $(cat err.txt)"
done

printf 'object X: TX\n  Width = \nend\n' >broken.dfm
"$prog" --screenshot-dir=out --report report.json "$data" broken.dfm >summary.txt 2>err.txt; rc=$?
[ $rc -eq 0 ] || fail "the batch run exits $rc: $(cat err.txt)"
grep -q '^forms shown: 4 of 5 files$' summary.txt || fail "summary: $(cat summary.txt)"
grep -q '^  broken.dfm: damaged: read as text: line 1' summary.txt || fail "refused file: $(cat summary.txt)"
[ "$(ls out | wc -l)" -eq 4 ] || fail "pictures: $(ls out)"
grep -q '"formsShown": 4' report.json || fail "report: $(head -5 report.json)"
ls out/*.tmp* 2>/dev/null && fail "a temporary file is left"

# Only a damaged file: nothing shown, status 1.
"$prog" --report - broken.dfm >only.json 2>/dev/null; rc=$?
[ $rc -eq 1 ] || fail "nothing shown exits $rc, not 1"
grep -q '"filesRefused": 1' only.json || fail "--report - : $(cat only.json)"

# An ancestor in another folder is found with --search only.
mkdir -p anc forms
cp "$data/base.dfm" anc/
cp "$data/child.dfm" forms/
"$prog" --report alone.json forms >/dev/null 2>&1
grep -q 'TChildForm inherits from a form whose description is not found' alone.json || fail "no note without --search"
"$prog" --search anc --report=found.json forms >/dev/null 2>&1
grep -q '"real": 3' found.json || fail "--search: $(grep -A3 '"components"' found.json)"
grep -q 'inherits from' found.json && fail "--search: the ancestor is still missing"

# The window, headless: a screenshot and a dump after the first form.
"$prog" --headless --screenshot shot.png --dump dump.json "$data" 2>err.txt || fail "headless run: $(cat err.txt)"
[ -s shot.png ] || fail "no screenshot"
grep -q '"PageCount": 4' dump.json || fail "dump: $(grep -A4 '"forms"' dump.json)"

[ $failures -eq 0 ] && echo "all passed"
exit $((failures > 0))
