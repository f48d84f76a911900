#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds KorvelConfig with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs each fuzz target for a bounded time (FUZZ_SECONDS, default 20), then runs every test while it
# builds and checks the Debian package beside them.
set -euo pipefail
cd "$(dirname "$0")"
# check-package.sh's own packages too: it runs beside the tests, where it must not need apt.
# A real browser and its DevTools socket for the watch's page.
scripts/install-deps.sh clang libclang-rt-14-dev lld locales ser2net bash-completion \
  dpkg-dev file lintian appstream desktop-file-utils chromium qt6-websockets-dev
# -O1 is the sanitizers' own advice, and with line tables only (-g1, enough for their reports) it
# builds in 60 % of the time of -O2 -g; the tests also check every assertion. The test programs
# themselves compile unoptimized, in 60 % of the time again. clang builds this tree in 85 % of
# gcc's time, and the fuzz targets need it anyway; lld links its 150 programs in half the time.
CC=clang CXX=clang++ cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
  -DKORVEL_SANITIZE=ON -DKORVEL_BUILD_TESTS=ON -DKORVEL_BUILD_BENCH=ON -DKORVEL_OPTIMIZE_TEST_CODE=OFF >/dev/null
cmake --build build-test
tests/fuzz/run.sh "${FUZZ_SECONDS:-20}"
# The tests spend more than half their time waiting on the line (timers, ptys), so the package's
# Release build runs beside them, at the lowest priority so that it never slows a test down.
nice -n 19 scripts/check-package.sh >build-test/check-package.log 2>&1 &
package=$!
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j2 || status=$?
if ! wait "$package"; then
  status=1
fi
cat build-test/check-package.log
exit "$status"
