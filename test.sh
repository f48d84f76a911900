#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds KorvelConfig with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs each fuzz target for a bounded time (FUZZ_SECONDS, default 30), builds and checks the Debian
# package, then runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh clang libclang-rt-14-dev locales ser2net bash-completion
# -O1 is the sanitizers' own advice, and with line tables only (-g1, enough for their reports) it
# builds in 60 % of the time of -O2 -g; the tests also check every assertion.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DKORVEL_SANITIZE=ON -DKORVEL_BUILD_TESTS=ON -DKORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build-test
tests/fuzz/run.sh "${FUZZ_SECONDS:-30}"
scripts/check-package.sh
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j2
