#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# each one for a bounded time (seconds, default 60) on a scratch copy of its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVEL_SANITIZE=ON -DKORVEL_FUZZ=ON -DKORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_receive fuzz_numberfield fuzz_decoder fuzz_backupfile
for target in receive numberfield decoder backupfile; do
  work="$build/corpus-$target"
  rm -rf "$work"; mkdir -p "$work"
  cp tests/fuzz/corpus/$target/* "$work/"
  echo "== fuzz_$target for ${seconds}s"
  log="$build/fuzz_$target.log"
  if ! "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$build/" "$work" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz_$target found a failing input (saved under $build/)"
    exit 1
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
done
