#!/usr/bin/env bash
# Builds the demo and starts it: a real window when a display is available; otherwise it
# says so and writes outbox-demo.png in the current folder.
#   run-demo.sh [DEMO OPTIONS...]        set up, configure build/, build, run outbox-demo
#   run-demo.sh --configure-only DIR     set up and configure DIR as the demo does; build nothing
# It configures only what `setup.sh demo` installs for: the toolkit, the demo, the viewer, the
# tools and the examples, no tests and no benchmarks (configure with -DOUTBOX_TESTS=ON after
# `setup.sh test` for those). Everything configured is built, so `cmake --install build` works
# right after it.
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
echo "run-demo: configuring $build/ and building outbox-demo" >&2
cmake --preset default -B "$build" -DOUTBOX_TESTS=OFF -DOUTBOX_BENCH=OFF >/dev/null
[ $configure_only = 0 ] || exit 0
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
root=$(pwd)
cd "$here"
exec "$root/$build/bin/outbox-demo" "$@"
