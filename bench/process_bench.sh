#!/usr/bin/env bash
# Times whole processes of the demo:   process_bench.sh BIN_DIR [RUNS]
# - headless: outbox-demo --headless --screenshot FILE, spawn to exit
# - window: outbox-demo --exit-after-first-frame on a virtual X server of its own, spawn to
#   the moment the program reports its first frame presented, and spawn to exit
# - the same for a Qt 5 Widgets peer showing the scene, where BIN_DIR has one (qt-peer,
#   speaking the same --exit-after-first-frame); skipped with a message otherwise
# Prints the fastest and the median run of each, in milliseconds.
set -euo pipefail
bin=${1:?usage: process_bench.sh BIN_DIR [RUNS]}
runs=${2:-50}
demo=$bin/outbox-demo
[ -x "$demo" ] || { echo "process_bench: $demo not found" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_us() { local t=$EPOCHREALTIME; echo $((10#${t/[.,]/})); }
# One number (microseconds) a line in, "fastest median" in milliseconds out.
summary() { sort -n | awk '{v[NR]=$1} END {printf "%8.2f %8.2f", v[1]/1000, v[int((NR+1)/2)]/1000}'; }
row() { printf '%-48s %s\n' "$1" "$2"; }

headless() {
  local i s
  for ((i = 0; i < runs; ++i)); do
    s=$(now_us)
    OUTBOX_HEADLESS=1 "$demo" --headless --screenshot "$work/x.png"
    echo $(($(now_us) - s))
  done
}

# Times PROGRAM --exit-after-first-frame: "first-frame exit" microseconds after spawn, a line a run.
first_frame() {
  local i s out e
  for ((i = 0; i < runs; ++i)); do
    s=$(now_us)
    out=$("$1" --exit-after-first-frame)
    e=$(now_us)
    echo "$((${out##*first-frame-us } - s)) $((e - s))"
  done
}

window_rows() {
  local name=$1 program=$2
  first_frame "$program" >"$work/ff.txt"
  row "$name: spawn to first frame" "$(cut -d' ' -f1 "$work/ff.txt" | summary)"
  row "$name: spawn to exit" "$(cut -d' ' -f2 "$work/ff.txt" | summary)"
}

if [ "${3:-}" != --window ]; then
  echo "whole processes, $runs runs (ms)                 fastest   median"
  row "headless screenshot, spawn to exit" "$(headless | summary)"
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "window runs: skipped (xvfb-run is not installed; scripts/setup.sh test installs it)"
    exit 0
  fi
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nocursor" "$0" "$bin" "$runs" --window
fi

unset OUTBOX_HEADLESS
window_rows "window under Xvfb" "$demo"
if [ -x "$bin/qt-peer" ]; then
  window_rows "Qt 5 Widgets peer under Xvfb" "$bin/qt-peer"
else
  echo "Qt 5 Widgets peer: skipped (no qt-peer program in $bin)"
fi
