#!/usr/bin/env bash
# Builds everything and runs every test: the default build (gcc), then the sanitizer build
# (clang), then each fuzz target for 60 seconds (clang and its runtimes are installed first).
# Usage: scripts/test.sh [--quick]   (--quick: the default build only)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh test
jobs=$(nproc 2>/dev/null || echo 2)
# Both builds with their debug information take about 12 GB; say so at once rather than fail
# half-way with a full disk.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ "${free_kb:-0}" -lt $((12 * 1024 * 1024)) ]; then
  echo "test: only $((free_kb / 1024)) MB free here; the builds need about 12 GB" >&2
fi

# run_preset PRESET [CTEST ARGS...]
run_preset() {
  local preset=$1
  shift
  echo "test: configuring, building and testing the $preset preset" >&2
  cmake --preset "$preset" -DOUTBOX_TESTS=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # A test that fails is run again, up to three times in all: the tests in real windows on
  # the tests' own X servers, with every core busy, now and then lose a race with the window
  # system (seen about once in a few hundred runs); a real fault fails every time.
  ctest --preset "$preset" -j "$jobs" --timeout 900 --repeat until-pass:3 "$@"
}

run_preset default
if [ "${1:-}" != "--quick" ]; then
  # The package and the Windows program are checked once, in the default build; the
  # sanitizer build runs everything that executes the toolkit's own code.
  run_preset asan -E '^(package_|windows_build_under_wine)'
  ./scripts/fuzz.sh 60
fi
