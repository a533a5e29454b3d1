#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, build-fuzz/) and runs each for a while
# on a scratch copy of its seed corpus and its regressions, all targets at the same time.
# Exits non-zero when a target crashes, leaks, runs out of memory or breaks a round trip;
# the input that did it is kept and named in the message: copy it to
# tests/fuzz/regressions/<target>/ once fixed.
#
# Usage: scripts/fuzz.sh [seconds] [target...]     (default: 60 seconds, every target)
#        scripts/fuzz.sh --long [seconds] [target...]
#   --long               a nightly-style run (default one hour per target, longer inputs); every
#                        input found is copied into tests/fuzz/regressions/<target>/ at once, so
#                        that the normal test run replays it from then on (commit it once fixed)
#   OUTBOX_FUZZ_FORK=N   run N worker processes per target (long runs by hand)
#   OUTBOX_FUZZ_KEEP=1   keep the scratch directory (the grown corpora) after a clean run
# The figures (executions, coverage) go to stdout, one line per target.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh fuzz

long=0
if [ "${1:-}" = --long ]; then
  long=1
  shift
fi
seconds=${1:-$([ $long = 1 ] && echo 3600 || echo 60)}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz-form-binary fuzz-form-text fuzz-bitmap fuzz-text)
case $seconds in '' | *[!0-9]*) echo "fuzz: seconds must be a number, got '$seconds'" >&2; exit 2 ;; esac

jobs=$(nproc 2>/dev/null || echo 2)
echo "fuzz: building ${targets[*]} with clang and the sanitizers in build-fuzz/ (the first build takes a few minutes)" >&2
if ! log=$( { cmake --preset fuzz && cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"; } 2>&1); then
  echo "$log" >&2
  echo "fuzz: the fuzz build failed" >&2
  exit 1
fi

echo "fuzz: running each target for ${seconds}s, all at the same time" >&2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/outbox-fuzz.XXXXXX")
fork=()
[ -n "${OUTBOX_FUZZ_FORK:-}" ] && fork=(-fork="$OUTBOX_FUZZ_FORK" -ignore_crashes=0)

pids=()
for t in "${targets[@]}"; do
  dir=$scratch/$t
  mkdir -p "$dir/corpus" "$dir/crashes"
  cp tests/fuzz/corpus/"$t"/* "$dir/corpus/"
  if [ -d tests/fuzz/regressions/"$t" ]; then
    cp tests/fuzz/regressions/"$t"/* "$dir/corpus/" 2>/dev/null || true
  fi
  dict=tests/fuzz/${t#fuzz-}.dict
  max_len=8192
  [ $long = 1 ] && max_len=65536
  opts=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1
        -artifact_prefix="$dir/crashes/")
  [ -f "$dict" ] && opts+=(-dict="$dict")
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build-fuzz/bin/"$t" "${opts[@]}" "${fork[@]}" "$dir/corpus" >"$dir/log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  dir=$scratch/$t
  rc=0
  wait "${pids[$i]}" || rc=$?
  # Executions: the final statistics of a single process, else the last status line (fork mode).
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
  [ -z "$runs" ] && runs=$(grep -o '^#[0-9]*' "$dir/log" | tail -n 1 | tr -d '#')
  cov=$(grep -o 'cov: [0-9]*' "$dir/log" | tail -n 1 | cut -d' ' -f2)
  # A slow input (libFuzzer writes it as slow-unit-*) is reported, not failed: -timeout catches
  # real hangs, and a large valid picture under the sanitizers may take seconds.
  found=$(find "$dir/crashes" -type f ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$dir/crashes" -type f -name 'slow-unit-*' | wc -l)
  [ "$slow" != 0 ] && echo "fuzz: $t: $slow slow inputs (not failures): $(find "$dir/crashes" -name 'slow-unit-*' | head -n 3 | tr '\n' ' ')" >&2
  echo "fuzz: $t: ${runs:-0} executions in ${seconds}s, coverage ${cov:-?} edges, corpus $(ls "$dir/corpus" | wc -l) inputs, $found crashing inputs"
  if [ "$rc" != 0 ] || [ "$found" != 0 ]; then
    status=1
    echo "fuzz: $t failed (exit $rc); log: $dir/log; inputs:" >&2
    find "$dir/crashes" -type f ! -name 'slow-unit-*' >&2
    if [ $long = 1 ] && [ "$found" != 0 ]; then
      mkdir -p tests/fuzz/regressions/"$t"
      find "$dir/crashes" -type f ! -name 'slow-unit-*' -exec cp {} tests/fuzz/regressions/"$t"/ \;
      echo "fuzz: kept as regression inputs in tests/fuzz/regressions/$t/" >&2
    fi
    grep -m 5 -E 'ERROR|fuzz-[a-z-]*: |runtime error|SUMMARY' "$dir/log" >&2 || tail -n 20 "$dir/log" >&2
  fi
done

if [ $status = 0 ] && [ "${OUTBOX_FUZZ_KEEP:-0}" != 1 ]; then
  rm -rf "$scratch"
else
  echo "fuzz: scratch directory kept: $scratch" >&2
fi
exit $status
