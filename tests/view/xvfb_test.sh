#!/usr/bin/env bash
# The viewer in a real window on a virtual X server, on a 12-page PDF of large pages: once its idle-time
# rendering is done the window's pixels, read from the server's screen, must equal what the
# program paints headless; then xdotool clicks "Next" and a thumbnail and presses Page Down,
# Ctrl+Equals and End, then five Ctrl+Minus 12 ms apart (each one a zoom step, none lost while
# the page renders), and after each the window must again equal the headless run of the same
# steps.
#   xvfb_test.sh OUTBOX_VIEW VIEW_DOCGEN XWDSHOT OUT_DIR      (exit 77: skipped)
set -u
view=$1
gen=$2
shot=$3
out=$4

if [ -z "${OUTBOX_XVFB_INNER:-}" ]; then
  for tool in xvfb-run Xvfb xauth xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool not found (scripts/setup.sh installs it)"
      exit 77
    fi
  done
  rm -rf "$out"
  mkdir -p "$out/fb"
  OUTBOX_XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nocursor -fbdir $out/fb" "$0" "$@"
fi

cd "$out" || exit 1
unset OUTBOX_HEADLESS
fail() {
  echo "FAIL: $*"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}
# Pages of twice A4's size: each zoom step keeps the program busy rendering for a while, so
# that keys arrive while it is.
"$gen" pdf report.pdf 12 1190 1684 || fail "view-docgen failed"

# Each step as the script writes it and as xdotool does it.
steps=(
  "click 81 16"         # "Next"
  "click 60 420"        # the third thumbnail
  "key PageDown"
  "key Ctrl+Equals"
  "key End"
  "key Ctrl+Minus"$'\n'"key Ctrl+Minus"$'\n'"key Ctrl+Minus"$'\n'"key Ctrl+Minus"$'\n'"key Ctrl+Minus"
)
xdo=(
  "mousemove --window WIN 81 16 click 1"
  "mousemove --window WIN 60 420 click 1"
  "key --window WIN Page_Down"
  "key --window WIN ctrl+equal"
  "key --window WIN End"
  "key --delay 12 --window WIN ctrl+minus ctrl+minus ctrl+minus ctrl+minus ctrl+minus"  # a burst: every key counts
)
: >script.txt
for i in "${!steps[@]}"; do
  echo "${steps[$i]}" >>script.txt
  "$view" --headless --script script.txt --screenshot "want-$((i + 1)).png" report.pdf ||
    fail "the headless run of the first $((i + 1)) steps failed"
done
"$view" --headless --screenshot want-0.png report.pdf || fail "the headless start screen failed"

"$view" report.pdf >view.log 2>&1 &
pid=$!
win=""
for _ in $(seq 300); do
  win=$(xdotool search --name '^outbox-view - report.pdf$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || fail "outbox-view ended: $(cat view.log)"
  sleep 0.1
done
[ -n "$win" ] || fail "no window named 'outbox-view - report.pdf' appeared"
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "window $win at $X,$Y, $WIDTH x $HEIGHT"
[ "$WIDTH" -eq 792 ] && [ "$HEIGHT" -eq 573 ] || fail "the client area is $WIDTH x $HEIGHT, not 792 x 573"
xdotool mousemove 0 0

# Waits until the window shows what the headless run painted (rendering and the server's
# drawing both take their time).
expect() {
  local n=$1
  for _ in $(seq 150); do
    "$shot" fb/Xvfb_screen0 "$X" "$Y" "$WIDTH" "$HEIGHT" "got-$n.png" --same-as "want-$n.png" >check.txt 2>&1 &&
      return 0
    sleep 0.1
  done
  fail "step $n: $(cat check.txt) (see $out/got-$n.png)"
}

expect 0
for i in "${!steps[@]}"; do
  # shellcheck disable=SC2086
  xdotool ${xdo[$i]//WIN/$win}
  expect $((i + 1))
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "real window: ${#steps[@]} clicks and keys, every screen as painted"
