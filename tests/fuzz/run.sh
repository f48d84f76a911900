#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# each one for a bounded time (seconds, default 60) on a scratch copy of its seed corpus, as many
# at once as there are cores.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
build=build-fuzz
targets=(receive numberfield decoder backupfile telnet)
# -O1 with line tables, as the test build: a fuzz run of seconds needs no faster code, and this
# builds in half the time of -O2 -g.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DKORVEL_SANITIZE=ON -DKORVEL_FUZZ=ON -DKORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

fuzz() {
  local target=$1 work="$build/corpus-$1"
  rm -rf "$work"; mkdir -p "$work"
  cp tests/fuzz/corpus/$target/* "$work/"
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/$target-" "$work" >"$build/fuzz_$target.log" 2>&1
}

cores=$(nproc)
failed=()
for ((i = 0; i < ${#targets[@]}; i += cores)); do
  batch=("${targets[@]:i:cores}")
  echo "== ${batch[*]/#/fuzz_} for ${seconds}s"
  pids=()
  for target in "${batch[@]}"; do
    fuzz "$target" & pids+=($!)
  done
  for j in "${!batch[@]}"; do
    target=${batch[j]}
    if wait "${pids[j]}"; then
      grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' \
        "$build/fuzz_$target.log" | sed "s/^/fuzz_$target: /" || true
    else
      tail -n 40 "$build/fuzz_$target.log"
      failed+=("$target")
    fi
  done
done
if ((${#failed[@]})); then
  echo "${failed[*]/#/fuzz_} found a failing input (saved under $build/)"
  exit 1
fi
