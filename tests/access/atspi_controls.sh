#!/usr/bin/env bash
# The standard controls' form (outbox-access-controls) in a real window on a virtual X server,
# on a session bus of its own with the desktop's accessibility on, read and driven by a screen
# reader's library: tests/access/atspi_controls.py says what.
#   atspi_controls.sh OUTBOX_ACCESS_CONTROLS OUT_DIR      (exit 77: skipped)
set -u
program=$1
out=$2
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
  export XDG_RUNTIME_DIR=$out/run
  export OUTBOX_ATSPI_INNER=1
  exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24 -nocursor" "$0" "$@"
fi

cd "$out" || exit 1
unset OUTBOX_HEADLESS OUTBOX_SCALE AT_SPI_BUS_ADDRESS
pid=
fail() {
  echo "FAIL: $*"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
  fail "the accessibility bus launcher does not answer"
OUTBOX_ACCESSIBILITY=1 "$program" >program.log 2>&1 &
pid=$!
win=$(xdotool search --sync --onlyvisible --name '^Controls$' | head -1)
[ -n "$win" ] || fail "the program's window did not show"
/usr/bin/python3 "$here/atspi_controls.py" || fail "the accessibility client's checks ($(tr '\n' ' ' <program.log))"
kill "$pid"
wait "$pid" 2>/dev/null
echo "all passed"
