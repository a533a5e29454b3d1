#!/usr/bin/env bash
# Builds the release preset and runs the benchmarks; prints a table per program with the core count.
# Extra arguments go to the benchmark program (e.g. --benchmark_filter=Relayout).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh test
echo "bench: configuring and building the release preset in build-release/" >&2
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target outbox-bench view-bench lists-bench outbox-demo
echo "cores: $(nproc)"
OUTBOX_HEADLESS=1 ./build-release/bin/outbox-bench --benchmark_counters_tabular=true \
  --benchmark_context=cores="$(nproc)" "$@"
# The document viewer on generated PDFs of 100 and 1 000 pages.
OUTBOX_HEADLESS=1 ./build-release/bin/view-bench --benchmark_counters_tabular=true \
  --benchmark_context=cores="$(nproc)" "$@"
./build-release/bin/lists-bench --benchmark_counters_tabular=true --benchmark_context=cores="$(nproc)" "$@"
# Whole processes: start-up to exit headless, start-up to the first frame in a window.
./bench/process_bench.sh build-release/bin
