#!/usr/bin/env bash
# The demo in a real window on a virtual X server: xdotool clicks the second thumbnail and the
# toolbar buttons, then drives the push buttons from the keyboard (Tab, Space, Shift+Tab,
# Enter); after each step the window's pixels, read from the server's screen, must equal what
# the program paints headless after the same steps, after the thumbnail click the red frame
# and the panel in front must be page 2's, and the real window's dump at the end must equal
# the headless one. With a DPI of 192 (or 288) the server is that dense: the window opens at
# twice (three times) the size, the clicks land on device positions, and the screen must equal
# the headless run at that scale.
#   xvfb_test.sh OUTBOX_DEMO XWDSHOT OUT_DIR [DPI]      (exit 77: skipped)
set -u
demo=$1
shot=$2
out=$3
dpi=${4:-96}
scale=$(( (dpi + 48) / 96 ))

if [ -z "${OUTBOX_XVFB_INNER:-}" ]; then
  for tool in xvfb-run Xvfb xauth xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool not found (scripts/setup.sh installs it)"
      exit 77
    fi
  done
  rm -rf "$out"
  mkdir -p "$out/fb"
  OUTBOX_XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -dpi $dpi -nocursor -fbdir $out/fb" "$0" "$@"
fi

cd "$out" || exit 1
unset OUTBOX_HEADLESS OUTBOX_SCALE
fail() {
  echo "FAIL: $*"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}

# Each step as xdotool gives it (window coordinates) and as a script line.
steps=(
  "click 35 166"            # the second thumbnail
  "click 28 20"             # "+"
  "click 52 20"             # "-"
  "click 120 20"            # "Aggiunge pagina"
  "click 232 20"            # "Rimuove pagina"
  "click 333 20"            # "Dispone"
  "key Tab"                 # to "Rimuove pagina"
  "key Space"               # removes the current page
  "key Shift+Tab"           # back to "Dispone"
  "key Enter"               # the next arrangement
)
# A script line as xdotool does it.
act() {
  case "$1" in
    # The middle of the logical pixel's square of device pixels.
    click) xdotool mousemove --window "$win" $(($2 * scale + scale / 2)) $(($3 * scale + scale / 2)) click 1 ;;
    key)
      case "$2" in
        Tab) xdotool key Tab ;;
        Space) xdotool key space ;;
        Shift+Tab) xdotool key shift+Tab ;;
        Enter) xdotool key Return ;;
        *) fail "no xdotool key for $2" ;;
      esac ;;
  esac
}
: >script.txt
for i in "${!steps[@]}"; do
  echo "${steps[$i]}" >>script.txt
  "$demo" --headless --scale "$scale" --script script.txt --screenshot "want-$((i + 1)).png" ||
    fail "the headless run of the first $((i + 1)) steps failed"
done
"$demo" --headless --scale "$scale" --screenshot want-0.png || fail "the headless start screen failed"
"$demo" --headless --scale "$scale" --script script.txt --dump want.json || fail "the headless dump failed"

# The real window runs a script that only waits (handling what xdotool sends meanwhile),
# then writes its dump.
printf 'wait %s\ndump live.json\n' "${OUTBOX_XVFB_WAIT_MS:-8000}" >live.txt
"$demo" --script live.txt >demo.log 2>&1 &
pid=$!
win=""
for _ in $(seq 300); do
  win=$(xdotool search --name '^Form1$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || fail "outbox-demo ended: $(cat demo.log)"
  sleep 0.1
done
[ -n "$win" ] || fail "no window named Form1 appeared"
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "window $win at $X,$Y, $WIDTH x $HEIGHT"
[ "$WIDTH" -eq $((427 * scale)) ] && [ "$HEIGHT" -eq $((273 * scale)) ] ||
  fail "the client area is $WIDTH x $HEIGHT, not $((427 * scale)) x $((273 * scale))"
xdotool mousemove 0 0
# The program's icon reaches the window.
if command -v xprop >/dev/null 2>&1; then
  xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no 32 x 32 icon"
fi

# Waits until the window shows what the headless run painted (the server draws on its own time).
expect() {
  local n=$1
  shift
  for _ in $(seq 100); do
    "$shot" fb/Xvfb_screen0 "$X" "$Y" "$WIDTH" "$HEIGHT" "got-$n.png" --same-as "want-$n.png" "$@" >check.txt 2>&1 &&
      return 0
    sleep 0.1
  done
  fail "step $n: $(cat check.txt) (see $out/got-$n.png)"
}

# The keys go to the window with the input focus.
xdotool windowfocus --sync "$win" 2>/dev/null
# The pixel probes for the current page read scale-1 positions; at other scales the equality
# with the headless frame says the same.
page() { [ "$scale" -eq 1 ] && echo "--page $1"; }
expect 0 $(page 1)
for i in "${!steps[@]}"; do
  act ${steps[$i]}
  if [ "$i" -eq 0 ]; then expect 1 $(page 2); else expect $((i + 1)); fi
done
for _ in $(seq 300); do
  [ -s live.json ] && break
  sleep 0.1
done
[ -s live.json ] || fail "the real window wrote no dump"
diff want.json live.json >dump.diff || fail "the real window's dump differs from the headless one: $(head -c 600 dump.diff)"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=""
# The timing run opens a real window (through the backend module), presents and exits.
LD_DEBUG=libs "$demo" --exit-after-first-frame >ff.txt 2>ld.txt || fail "--exit-after-first-frame fails: $(tail -n 3 ld.txt)"
grep -Eqx 'first-frame-us [0-9]{16}' ff.txt || fail "--exit-after-first-frame prints: $(cat ff.txt)"
grep -q 'calling init: .*outbox-sdl.so' ld.txt || fail "--exit-after-first-frame opened no window backend"
echo "real window at $dpi dpi (scale $scale): ${#steps[@]} clicks and keys, every screen as painted, the same dump"
