#!/usr/bin/env bash
# The demo in a real window on a virtual X server, on a session bus of its own with the
# desktop's accessibility bus and registry, checked by a screen reader's library (pyatspi):
# tests/access/atspi_client.py says what. Also: with the desktop's accessibility off the demo
# does not appear on the accessibility bus, a headless run never loads the adaptor, and when
# the accessibility bus goes away the demo goes on.
#   atspi_test.sh OUTBOX_DEMO OUT_DIR SCALE      (exit 77: skipped)
set -u
demo=$1
out=$2
scale=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

if [ -z "${OUTBOX_ATSPI_INNER:-}" ]; then
  for tool in xvfb-run Xvfb xauth xdotool dbus-run-session dbus-send; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool not found (scripts/setup.sh test installs it)"
      exit 77
    fi
  done
  if [ ! -x "$launcher" ]; then
    echo "SKIPPED: at-spi2-core's bus launcher is not installed (scripts/setup.sh test installs it)"
    exit 77
  fi
  if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIPPED: python3-pyatspi is not installed (scripts/setup.sh test installs it)"
    exit 77
  fi
  rm -rf "$out"
  mkdir -p "$out/run"
  chmod 700 "$out/run"
  # The accessibility bus's socket goes under the runtime folder: one of its own for each run.
  export XDG_RUNTIME_DIR=$out/run
  export OUTBOX_ATSPI_INNER=1
  exec dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1200x24 -nocursor" "$0" "$@"
fi

cd "$out" || exit 1
unset OUTBOX_HEADLESS OUTBOX_SCALE AT_SPI_BUS_ADDRESS OUTBOX_ACCESSIBILITY
pid=
fail() {
  echo "FAIL: $*"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}
a11y() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@"
}
# How many applications the registry knows; fails when it does not answer.
registered() {
  local r
  r=$(dbus-send --bus="$bus" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
    org.a11y.atspi.Accessible.GetChildren) || { echo "FAIL: the registry does not answer" >&2; return 1; }
  grep -c 'object path' <<<"$r" || true
}
start_demo() {
  LD_DEBUG=files OUTBOX_ACCESSIBILITY=1 "$demo" --scale "$scale" >demo.log 2>ld-window.log &
  pid=$!
  win=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -1)
  [ -n "$win" ] || fail "the demo's window did not show"
}

# The headless dumps the client compares with.
OUTBOX_HEADLESS=1 "$demo" --headless --scale "$scale" --dump start.json || fail "headless dump"
printf 'button "Dispone"\n' >dispone.txt
OUTBOX_HEADLESS=1 "$demo" --headless --scale "$scale" --script dispone.txt --dump dispone.json || fail "headless dump"

# A headless run never opens the adaptor, whatever the desktop says.
LD_DEBUG=files OUTBOX_HEADLESS=1 "$demo" --headless --screenshot x.png 2>ld.log || fail "headless run"
grep -q 'outbox-atspi' ld.log && fail "a headless run loaded the accessibility adaptor"
echo "ok: a headless run does not load the accessibility adaptor"

# Accessibility off: the demo stays off the accessibility bus.
a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:false >/dev/null ||
  fail "the accessibility bus launcher does not answer"
bus=$(a11y org.a11y.Bus.GetAddress | sed -n 's/^ *string "\(.*\)"$/\1/p')
[ -n "$bus" ] || fail "no accessibility bus address"
start_demo
sleep 1
n=$(registered) || exit 1
[ "$n" = 0 ] || fail "with accessibility off the demo registered itself ($n applications)"
grep -q 'outbox-atspi' ld-window.log && fail "with accessibility off the demo loaded the adaptor"
grep -q "accessibility: the desktop's accessibility is off" ld-window.log ||
  fail "the demo did not find out that accessibility is off: $(grep accessibility: ld-window.log)"
echo "ok: with the desktop's accessibility off the demo neither registers nor loads the adaptor"
if [ "$scale" = 1 ]; then
  # Turned on while the program runs: it joins within a few seconds of the next events.
  a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
  for i in $(seq 1 40); do
    xdotool mousemove --window "$win" $((10 + i % 5)) 60
    sleep 0.25
    n=$(registered) || exit 1
    [ "$n" = 1 ] && break
  done
  [ "$n" = 1 ] || fail "accessibility turned on while the demo runs: the demo did not register"
  echo "ok: accessibility turned on while the demo runs: the demo registers"
  a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:false >/dev/null
fi
kill "$pid"; wait "$pid" 2>/dev/null; pid=

# An accessibility bus named outright is used whatever the desktop says; a program that ends
# by itself takes the adaptor down cleanly.
printf 'wait 300\nbutton "Dispone"\nwait 300\n' >end.txt
AT_SPI_BUS_ADDRESS=$bus OUTBOX_ACCESSIBILITY=1 "$demo" --scale "$scale" --script end.txt --screenshot end.png 2>end.log ||
  fail "the demo with the adaptor did not end cleanly: $(tr '\n' ' ' <end.log)"
grep -q 'accessibility:' end.log && fail "the adaptor did not start: $(cat end.log)"
echo "ok: with AT_SPI_BUS_ADDRESS the adaptor starts, and the demo ends cleanly"

# Accessibility on: the client's checks.
a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
start_demo
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool windowfocus --sync "$win" 2>/dev/null || true
extra=()
[ "$scale" != 1 ] && extra=(--tree-only)
for _ in 1 2 3 4 5 6 7 8 9 10; do
  n=$(registered) || exit 1
  [ "$n" = 1 ] && break
  sleep 0.5
done
[ "$n" = 1 ] || fail "with accessibility on the registry knows $n applications, not the demo alone"
echo "ok: with the desktop's accessibility on the demo registers"
/usr/bin/python3 "$here/atspi_client.py" "$scale" "$X" "$Y" start.json dispone.json "$bus" "${extra[@]}" ||
  fail "the accessibility client's checks (demo.log: $(tr '\n' ' ' <demo.log))"

# The accessibility bus goes away: the demo goes on and still takes keys.
pkill_pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
  org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus | sed -n 's/^ *uint32 //p')
if [ -n "$pkill_pid" ]; then
  for child in $(pgrep -P "$pkill_pid"); do kill "$child"; done
  kill "$pkill_pid"
fi
sleep 0.5
xdotool key Tab
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the demo ended when the accessibility bus went away"
kill "$pid"; wait "$pid" 2>/dev/null
echo "ok: the demo goes on without the accessibility bus"
echo "all passed"
