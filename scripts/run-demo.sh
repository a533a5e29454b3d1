#!/usr/bin/env bash
# Builds the demo and starts it: a real window when a display is available; otherwise it
# says so and writes outbox-demo.png in the current folder.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
./scripts/setup.sh demo
# Only what the demo needs: no tests here (scripts/test.sh turns them on again).
echo "run-demo: configuring build/ and building outbox-demo" >&2
cmake --preset default -DOUTBOX_TESTS=OFF >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target outbox-demo
root=$(pwd)
cd "$here"
exec "$root/build/bin/outbox-demo" "$@"
