#!/usr/bin/env bash
# Builds the 32-bit Windows program, build-windows/bin/outbox-demo.exe, with MinGW-w64.
# The form description is converted at build time by a dfmconv that runs here: it is built
# natively in build-win-host first (or give one with OUTBOX_HOST_DFMCONV=/path/to/dfmconv).
# Installs what it needs first (scripts/setup-windows.sh: the cross compiler, Wine, Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh demo
./scripts/setup-windows.sh
jobs=$(nproc 2>/dev/null || echo 2)
if ! command -v i686-w64-mingw32-g++ >/dev/null 2>&1; then
  echo "build-windows: i686-w64-mingw32-g++ not found (run scripts/setup-windows.sh)" >&2
  exit 1
fi
host=${OUTBOX_HOST_DFMCONV:-}
if [ -z "$host" ]; then
  echo "build-windows: building dfmconv for this machine in build-win-host/ (it converts the form description during the Windows build)" >&2
  if [ ! -f build-win-host/build.ninja ]; then
    cmake -S . -B build-win-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DOUTBOX_TESTS=OFF -DOUTBOX_BENCH=OFF \
      -DOUTBOX_SDL=OFF >/dev/null
  fi
  cmake --build build-win-host --target dfmconv -j "$jobs" >/dev/null
  host=$PWD/build-win-host/bin/dfmconv
fi
echo "build-windows: configuring and building the Windows program in build-windows/" >&2
cmake --preset windows -DOUTBOX_HOST_DFMCONV="$host" >/dev/null
cmake --build --preset windows -j "$jobs"
echo "build-windows/bin/outbox-demo.exe"
