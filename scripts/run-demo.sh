#!/usr/bin/env bash
# Builds the demo and starts it: a real window when a display is available; otherwise it
# says so and writes outbox-demo.png in the current folder.
#   run-demo.sh [DEMO OPTIONS...]        set up, configure build/, build, run outbox-demo
#   run-demo.sh --configure-only DIR     set up and configure DIR as the demo does; build nothing
# It configures only what `setup.sh demo` installs for: the toolkit, the demo, the viewer, the
# tools and the examples, not the tests (a build folder already configured with the tests
# keeps them while every package of `setup.sh test` is installed). Everything configured is
# built, so `cmake --install build` works right after it.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
build=build
configure_only=0
if [ "${1:-}" = --configure-only ]; then
  [ $# -ge 2 ] || { echo "run-demo: --configure-only needs a build folder" >&2; exit 2; }
  build=$2 configure_only=1
  shift 2
fi
./scripts/setup.sh demo
tests=OFF
if [ -f "$build/CMakeCache.txt" ] && grep -q '^OUTBOX_TESTS:BOOL=ON' "$build/CMakeCache.txt"; then
  source scripts/apt-missing.sh
  mapfile -t test_packages < <(./scripts/setup.sh --list test)
  missing_packages "${test_packages[@]}"
  [ ${#missing[@]} -ne 0 ] || tests=ON
fi
echo "run-demo: configuring $build/" >&2
cmake --preset default -B "$build" -DOUTBOX_TESTS=$tests >/dev/null
[ $configure_only = 0 ] || exit 0
echo "run-demo: building $build/ (outbox-demo and the rest of the package)" >&2
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
root=$(pwd)
cd "$here"
exec "$root/$build/bin/outbox-demo" "$@"
