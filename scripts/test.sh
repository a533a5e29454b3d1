#!/usr/bin/env bash
# Builds everything and runs every test: the default build (gcc), then the sanitizer build
# (clang), then each fuzz target for 60 seconds (clang and its runtimes are installed first).
# Usage: scripts/test.sh [--quick]   (--quick: the default build only)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh test
jobs=$(nproc 2>/dev/null || echo 2)

run_preset() {
  local preset=$1
  echo "test: configuring, building and testing the $preset preset" >&2
  cmake --preset "$preset" -DOUTBOX_TESTS=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" --timeout 900
}

run_preset default
if [ "${1:-}" != "--quick" ]; then
  run_preset asan
  ./scripts/fuzz.sh 60
fi
