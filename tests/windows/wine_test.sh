#!/usr/bin/env bash
# The 32-bit Windows program under Wine, inside a virtual X server:
#  1. it is built through the windows preset (build-windows; OUTBOX_WINDOWS_EXE names a ready one)
#     and is a 32-bit PE;
#  2. --headless --script --dump gives the dump of this (Linux) build for the same script, but for
#     the extent of auto-sized labels, which follows the text rasteriser's metrics;
#  3. its start screen and the screen after the script equal this build's outside the text;
#  4. the real window: "Form1" with a 427 x 273 client area; xdotool clicks the second thumbnail
#     and the toolbar buttons, then presses Tab, Space, Shift+Tab and Enter; after each step the
#     screen, read from the server's frame buffer, equals what the Windows program paints
#     headless after the same steps, and after the thumbnail click the red frame and the panel
#     in front are page 2's; the real window's dump then equals the Linux headless one; a
#     resize from outside reaches the form, and Alt+F4 ends the program;
#  5. a popup window over a form (outbox-popup-probe.exe) stands where the program put it and a
#     press outside closes it;
#  6. with Wine's density set to 192 dpi (LogPixels), the window opens at 854 x 546 and shows
#     what the program paints headless at scale 2, before and after a click at device positions;
#  7. the text engine through Uniscribe (text_check.cpp): right-to-left order, a joined Arabic word;
#  8. UI Automation: a client of our own (outbox-uia-client.exe) reads the tree of the standard
#     controls' form (outbox-access-controls.exe) and drives it as far as Wine's UI Automation
#     carries it; what Wine lacks is printed as "unsupported: ...".
#   wine_test.sh SOURCE_DIR HOST_DFMCONV LINUX_DEMO XWDSHOT TEXTCMP OUT_DIR     (exit 77: skipped)
set -u
src=$1
dfmconv=$2
linux=$3
shot=$4
textcmp=$5
out=$6

if [ -z "${OUTBOX_WINE_INNER:-}" ]; then
  for tool in i686-w64-mingw32-g++ wine xvfb-run Xvfb xauth xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool not found (scripts/setup-windows.sh installs the cross compiler, Wine and Xvfb)"
      exit 77
    fi
  done
  rm -rf "$out"
  mkdir -p "$out/fb"
  exe=${OUTBOX_WINDOWS_EXE:-}
  if [ -z "$exe" ]; then
    start=$(date +%s)
    (cd "$src" && cmake --preset windows -DOUTBOX_HOST_DFMCONV="$dfmconv" >"$out/build.log" 2>&1 &&
      cmake --build --preset windows >>"$out/build.log" 2>&1) || {
      echo "FAIL: the cross build failed:"
      tail -n 30 "$out/build.log"
      exit 1
    }
    echo "cross build: $(($(date +%s) - start)) s"
    exe=$src/build-windows/bin/outbox-demo.exe
  fi
  export OUTBOX_WINDOWS_EXE=$exe
  OUTBOX_WINE_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nocursor -fbdir $out/fb" bash "$0" "$@"
fi

cd "$out" || exit 1
exe=$OUTBOX_WINDOWS_EXE
unset OUTBOX_HEADLESS
# A prefix of our own, kept between runs (making one takes seconds); no Mono or browser prompts.
export WINEPREFIX=${OUTBOX_WINEPREFIX:-$out/../wine-prefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
fatal() {
  echo "FAIL: $*"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}
win() { wine "$exe" "$@"; }
# Wine's screen density (the prefix is kept between runs, so it is set every time).
density() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
}
density 96
started=$(date +%s)

if command -v file >/dev/null 2>&1; then
  file -b "$exe" | grep -q '^PE32 executable.*Intel 80386' || fail "not a 32-bit PE: $(file -b "$exe")"
fi

# The text engine through Uniscribe: a small program built against the cross build's libraries.
if [ -f "$src/build-windows/lib/libvcl_gfx.a" ]; then
  if i686-w64-mingw32-g++-posix -std=c++20 -O2 -I"$src" -I"$src/build-windows/include" "$src/tests/windows/text_check.cpp" \
      -L"$src/build-windows/lib" -lvcl_gfx -lvcl_base -lz -lusp10 -lgdi32 -static -o text_check.exe >text_check.log 2>&1; then
    wine ./text_check.exe || fail "the text engine under Wine (above)"
  else
    fail "text_check.exe did not build: $(tail -n 5 text_check.log)"
  fi
else
  echo "text_check: no cross-built libraries beside $exe; the text engine check is left out"
fi

# Auto-sized labels take their extent from the text rasteriser; everything else must match.
normalise() {
  awk '/"class": "TLabel"/ { label = 1 } label && /"(width|height)":/ { sub(/[0-9]+/, "*") }
       /"children"/ { label = 0 } { print }' "$1"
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
    click) xdotool mousemove --window "$wid" "$2" "$3" click 1 ;;
    key)
      case "$2" in
        Tab) xdotool key Tab ;;
        Space) xdotool key space ;;
        Shift+Tab) xdotool key shift+Tab ;;
        Enter) xdotool key Return ;;
        *) fatal "no xdotool key for $2" ;;
      esac ;;
  esac
}
printf '%s\n' "${steps[@]}" >clicks.txt
# A longer script for the dumps: wheel, drag of the splitter, a resize.
cat clicks.txt - >script.txt <<'EOF'
wheel 200 150 2
wheel 50 150 -1
drag 110 150 140 150
resize 500 340
click 35 86
EOF

win --headless --screenshot win-start.png --dump win-start.json 2>err.txt || fail "the start screen failed: $(cat err.txt)"
"$linux" --headless --screenshot linux-start.png --dump linux-start.json || fail "the Linux start screen failed"
win --headless --script script.txt --dump win-script.json 2>err.txt || fail "the script failed: $(cat err.txt)"
"$linux" --headless --script script.txt --dump linux-script.json || fail "the Linux script failed"
for d in start script; do
  if ! diff <(normalise "linux-$d.json") <(normalise "win-$d.json") >"dump-$d.diff"; then
    fail "the $d dump differs from the Linux one: $(head -c 600 "dump-$d.diff")"
  fi
done
"$textcmp" linux-start.png win-start.png linux-start.json win-start.json --diff start-diff.png >cmp.txt ||
  fail "the start screen differs outside the text: $(cat cmp.txt) (see $out/start-diff.png)"
win --headless --script clicks.txt --screenshot win-clicks.png --dump win-clicks.json 2>/dev/null &&
  "$linux" --headless --script clicks.txt --screenshot linux-clicks.png --dump linux-clicks.json &&
  "$textcmp" linux-clicks.png win-clicks.png linux-clicks.json win-clicks.json --diff clicks-diff.png >cmp.txt ||
  fail "the screen after the clicks differs outside the text: $(cat cmp.txt) (see $out/clicks-diff.png)"
echo "headless: $(($(date +%s) - started)) s"

# The real window's expected screens: the Windows program's own headless paint after n steps.
: >steps.txt
cp win-start.png want-0.png
for i in "${!steps[@]}"; do
  echo "${steps[$i]}" >>steps.txt
  win --headless --script steps.txt --screenshot "want-$((i + 1)).png" 2>/dev/null ||
    fatal "the headless run of the first $((i + 1)) steps failed"
done

# After the clicks, the window resized from outside to a 500 x 340 client area.
{ cat steps.txt; echo "resize 508 367"; } >resized.txt
win --headless --script resized.txt --screenshot want-resized.png 2>/dev/null || fatal "the headless resize failed"

# The real window runs a script that only waits (handling what xdotool sends meanwhile), then
# writes its dump.
"$linux" --headless --script steps.txt --dump linux-steps.json || fatal "the Linux dump of the steps failed"
printf 'wait %s\ndump live.json\n' "${OUTBOX_WINE_WAIT_MS:-15000}" >live.txt
win --script live.txt >demo.log 2>&1 &
pid=$!
wid=""
for _ in $(seq 600); do
  wid=$(xdotool search --name '^Form1$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || fatal "outbox-demo.exe ended: $(cat demo.log)"
  sleep 0.1
done
[ -n "$wid" ] || fatal "no window named Form1 appeared"
# Without a window manager Wine leaves the frame undrawn: the X window is the client area.
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "window $wid at $X,$Y, $WIDTH x $HEIGHT"
[ "$WIDTH" -eq 427 ] && [ "$HEIGHT" -eq 273 ] || fatal "the client area is $WIDTH x $HEIGHT, not 427 x 273"
xdotool mousemove 0 0

expect() {
  local n=$1
  shift
  for _ in $(seq 100); do
    "$shot" fb/Xvfb_screen0 "$X" "$Y" "$WIDTH" "$HEIGHT" "got-$n.png" --same-as "want-$n.png" "$@" >check.txt 2>&1 &&
      return 0
    sleep 0.1
  done
  fatal "real window, step $n: $(cat check.txt) (see $out/got-$n.png)"
}

# The keys go to the window with the input focus.
xdotool windowfocus --sync "$wid" 2>/dev/null
expect 0 --page 1
for i in "${!steps[@]}"; do
  act ${steps[$i]}
  if [ "$i" -eq 0 ]; then expect 1 --page 2; else expect $((i + 1)); fi
done
for _ in $(seq 300); do
  [ -s live.json ] && break
  sleep 0.1
done
if [ ! -s live.json ]; then
  fail "the real window wrote no dump"
elif ! diff <(normalise linux-steps.json) <(normalise live.json) >dump-live.diff; then
  fail "the real window's dump differs from the Linux one: $(head -c 600 dump-live.diff)"
fi
xdotool windowsize --sync "$wid" 500 340
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -eq 500 ] && [ "$HEIGHT" -eq 340 ] || fatal "the resized client area is $WIDTH x $HEIGHT, not 500 x 340"
expect resized
# Closing the window ends the program: Alt+F4 reaches it as WM_SYSCOMMAND, then WM_CLOSE.
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key --clearmodifiers alt+F4
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "closing the window did not end the program"
  kill "$pid" 2>/dev/null
fi
wait "$pid" 2>/dev/null

# A popup window (WS_POPUP) over a form: where the program put it, past the form's bottom,
# closed by a press outside it, opened again and closed by Escape, the form keeping the keyboard.
probe=$(dirname "$exe")/outbox-popup-probe.exe
if [ -f "$probe" ]; then
  rm -f popup-probe.txt
  wine "$probe" >probe.log 2>&1 &
  ppid=$!
  fwid="" lwid=""
  for _ in $(seq 600); do
    fwid=$(xdotool search --name '^PopupProbe$' 2>/dev/null | head -n 1)
    lwid=$(xdotool search --name '^PopupProbeList$' 2>/dev/null | head -n 1)
    [ -n "$fwid" ] && [ -n "$lwid" ] && break
    kill -0 "$ppid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$fwid" ] || [ -z "$lwid" ]; then
    fail "the popup probe showed no form and popup: $(cat probe.log)"
  else
    eval "$(xdotool getwindowgeometry --shell "$fwid" | sed 's/^/F/')"
    eval "$(xdotool getwindowgeometry --shell "$lwid" | sed 's/^/L/')"
    [ "$LX" -eq $((FX + 20)) ] && [ "$LY" -eq $((FY + 100)) ] && [ "$LWIDTH" -eq 100 ] && [ "$LHEIGHT" -eq 60 ] ||
      fail "the popup is $LWIDTH x $LHEIGHT at $LX,$LY; expected 100 x 60 at $((FX + 20)),$((FY + 100))"
    xdotool mousemove --window "$fwid" 150 20 click 1
    for _ in $(seq 100); do
      [ -s popup-probe.txt ] && break
      sleep 0.1
    done
    sleep 0.3  # the program opens the popup again
    xdotool windowfocus --sync "$fwid" 2>/dev/null
    xdotool key Escape
    for _ in $(seq 100); do
      kill -0 "$ppid" 2>/dev/null || break
      sleep 0.1
    done
    [ "$(cat popup-probe.txt 2>/dev/null | tr '\n' ' ')" = "click outside escape " ] ||
      fail "a press outside and Escape did not close the popup: $(cat popup-probe.txt 2>/dev/null) $(cat probe.log)"
  fi
  kill "$ppid" 2>/dev/null
  wait "$ppid" 2>/dev/null
fi

# UI Automation: the controls' form read and driven by our client.
controls=$(dirname "$exe")/outbox-access-controls.exe
client=$(dirname "$exe")/outbox-uia-client.exe
if [ -f "$controls" ] && [ -f "$client" ]; then
  wine "$controls" >controls.log 2>&1 &
  cpid=$!
  if timeout 60 wine "$client" >uia.log 2>&1; then
    echo "UI Automation: $(grep -c '^ok:' uia.log) checks passed; $(grep '^unsupported:' uia.log | sed 's/^unsupported: //' | tr '\n' ';')"
  else
    fail "the UI Automation client: $(grep -E '^(FAIL|unsupported)' uia.log | tr '\n' ' ') $(tail -n 3 uia.log)"
  fi
  kill "$cpid" 2>/dev/null
  wait "$cpid" 2>/dev/null
fi

# At 192 dpi: scale 2 from the window's density.
win --headless --scale 2 --screenshot want2-0.png 2>/dev/null &&
  echo "${steps[0]}" >first.txt && win --headless --scale 2 --script first.txt --screenshot want2-1.png 2>/dev/null ||
  fatal "the headless runs at scale 2 failed"
density 192
win >demo2.log 2>&1 &
pid=$!
wid=""
for _ in $(seq 600); do
  wid=$(xdotool search --name '^Form1$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || { density 96; fatal "outbox-demo.exe at 192 dpi ended: $(cat demo2.log)"; }
  sleep 0.1
done
[ -n "$wid" ] || { density 96; fatal "no window named Form1 appeared at 192 dpi"; }
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -eq 854 ] && [ "$HEIGHT" -eq 546 ] || fail "at 192 dpi the client area is $WIDTH x $HEIGHT, not 854 x 546"
expect2() {
  for _ in $(seq 100); do
    "$shot" fb/Xvfb_screen0 "$X" "$Y" "$WIDTH" "$HEIGHT" "got2-$1.png" --same-as "want2-$1.png" >check.txt 2>&1 &&
      return 0
    sleep 0.1
  done
  fail "192 dpi, step $1: $(cat check.txt) (see $out/got2-$1.png)"
}
expect2 0
read -r _ x y <<<"${steps[0]}"
xdotool mousemove --window "$wid" $((2 * x + 1)) $((2 * y + 1)) click 1
expect2 1
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key --clearmodifiers alt+F4
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
# The prefix is this test's own: anything of it still running goes before the density is reset.
kill -0 "$pid" 2>/dev/null && wineserver -k
wait "$pid" 2>/dev/null
density 96
echo "Wine: $(($(date +%s) - started)) s; real window: ${#steps[@]} clicks and keys, every screen as painted; at 192 dpi too"
[ "$failures" -eq 0 ] || exit 1
