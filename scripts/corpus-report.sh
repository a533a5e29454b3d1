#!/usr/bin/env bash
# Loads every form file (.dfm, .lfm) under DIR into the registered classes and reports how
# many load, and which classes and properties stop the rest, counted.
# Usage: scripts/corpus-report.sh [-n TOP] DIR   (TOP: lines per table, default 30; 0 for all)
# Uses build/bin/corpus-load (built by the default preset) or $CORPUS_LOAD.
set -euo pipefail
top=30
if [ "${1:-}" = "-n" ]; then top=$2; shift 2; fi
[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: $0 [-n TOP] DIR" >&2; exit 2; }
tool=${CORPUS_LOAD:-$(dirname "$0")/../build/bin/corpus-load}
[ -x "$tool" ] || { echo "corpus-report: $tool not found: build the default preset first" >&2; exit 2; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT
find "$1" -type f \( -iname '*.dfm' -o -iname '*.lfm' \) -print0 | sort -z | xargs -0 -r "$tool" >"$out"

awk -F'\t' -v top="$top" '
  $1 == "file" { total++; if ($3 == "loads") loads++; if ($3 == "unreadable") unreadable++; next }
  {
    key = ($1 == "value") ? $1 " " $3 ": " $4 : ($1 == "other" ? $1 " " $3 : $1 " " $3)
    if (!($2 in first)) { first[$2] = key; firstCount[key]++ }
    all[key]++
    if (!((key, $2) in seen)) { seen[key, $2] = 1; allFiles[key]++ }
  }
  END {
    printf "%d form files, %d load, %d stop", total, loads, total - loads
    if (unreadable) printf " (%d of them unreadable)", unreadable
    print ""
    print ""
    print "First stop of each file (files):"
    for (k in firstCount) printf "%7d  %s\n", firstCount[k], k | "sort -k1,1nr -k2 | head -n " (top > 0 ? top : 1000000)
    close("sort -k1,1nr -k2 | head -n " (top > 0 ? top : 1000000))
    print ""
    print "Classes missing (files, objects taken out):"
    for (k in allFiles) if (k ~ /^class /) printf "%7d %7d  %s\n", allFiles[k], all[k], substr(k, 7) | "sort -k1,1nr -k2,2nr -k3 | head -n " (top > 0 ? top : 1000000)
    close("sort -k1,1nr -k2,2nr -k3 | head -n " (top > 0 ? top : 1000000))
    print ""
    print "Everything that stops a file, each taken out in turn (files, occurrences):"
    for (k in allFiles) printf "%7d %7d  %s\n", allFiles[k], all[k], k | "sort -k1,1nr -k2,2nr -k3 | head -n " (top > 0 ? top : 1000000)
    close("sort -k1,1nr -k2,2nr -k3 | head -n " (top > 0 ? top : 1000000))
  }' "$out"
