#!/usr/bin/env bash
# Builds the demo and starts it: a real window when a display is available; otherwise it
# says so and writes outbox-demo.png in the current folder.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
./scripts/setup.sh demo
# The tests are configured only where their packages are there (scripts/setup.sh test).
source scripts/apt-missing.sh
missing_packages libgtest-dev libgmock-dev
tests=ON
[ ${#missing[@]} -eq 0 ] || tests=OFF
echo "run-demo: configuring build/ and building outbox-demo" >&2
cmake --preset default -DOUTBOX_TESTS=$tests >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target outbox-demo
root=$(pwd)
cd "$here"
exec "$root/build/bin/outbox-demo" "$@"
