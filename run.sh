#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds KorvelConfig and starts it with a virtual controller on port 16.
# Extra arguments go to korvelconfig (for a real controller: ./run.sh --no-simulate, or --port N=PATH).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_BUILD_TESTS=OFF >/dev/null
cmake --build build --target korvelconfig korvel-sim
simulate=(--simulate)
args=()
for a in "$@"; do
  if [ "$a" = "--no-simulate" ]; then simulate=(); else args+=("$a"); fi
done
exec build/app/korvelconfig "${simulate[@]}" "${args[@]}"
