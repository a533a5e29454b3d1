#!/usr/bin/env bash
# Builds the demo and starts it: a real window when a display is available; otherwise it
# says so and writes outbox-demo.png in the current folder.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target outbox-demo
root=$(pwd)
cd "$here"
exec "$root/build/bin/outbox-demo" "$@"
