#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build and once
# under AddressSanitizer and UndefinedBehaviorSanitizer; then the web page's tests in a real
# browser against the normal build.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs="$(nproc)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEX_SANITIZE=ON
cmake --build build-san -j "$jobs"
# Leak detection on; the suppressions cover leaks inside system libraries only.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-san -j "$jobs" --output-on-failure
# The same busy flight in both builds gives the same outputs.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  RUNS=1 tools/determinism.sh build/vex build-san/vex
# The web page in headless Chromium: the same screens, traces, sound and files as native.
tools/web-test.sh build
