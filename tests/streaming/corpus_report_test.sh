#!/usr/bin/env bash
# scripts/corpus-report.sh over a folder of three small descriptions: one loads, one stops at
# an unknown class and an unknown property (both listed, each counted), one is no description.
#   corpus_report_test.sh CORPUS_LOAD SCRIPT WORK_DIR
set -u
tool=$1
script=$2
work=$3
rm -rf "$work"
mkdir -p "$work/forms/sub"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cat >"$work/forms/good.dfm" <<'DFM'
object Form1: TForm1
  Caption = 'ok'
  object Panel1: TPanel
  end
end
DFM
cat >"$work/forms/sub/bad.lfm" <<'DFM'
object Form2: TForm2
  Caption = 'bad'
  Shiny = True
  object Gadget1: TGadget
    object Label1: TLabel
    end
  end
  object Panel1: TPanel
    Shine = 2
  end
end
DFM
printf 'not a form' >"$work/forms/broken.dfm"
printf 'ignored' >"$work/forms/notes.txt"
CORPUS_LOAD=$tool bash "$script" "$work/forms" >"$work/out.txt" 2>&1 || fail "the script failed: $(cat "$work/out.txt")"
has() { grep -qF -- "$1" "$work/out.txt" || fail "no line '$1' in: $(cat "$work/out.txt")"; }
has "3 form files, 1 load, 2 stop (1 of them unreadable)"
has "      1  prop TForm.Shiny"
has "      1       1  TGadget"
has "      1       1  prop TPanel.Shine"
bash "$script" >/dev/null 2>&1 && fail "the script ran without a folder"
[ $failures -eq 0 ] && echo "corpus report: all checks passed"
exit $failures
