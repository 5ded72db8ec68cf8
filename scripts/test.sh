#!/usr/bin/env bash
# Builds ヴェルト and runs every test: once in a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer, once with ThreadSanitizer; then builds the fuzz target with clang
# and fuzzes for two minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTO_SANITIZE=ON -DVELTO_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-sanitize --output-on-failure

# The files a run reads ahead are read on worker threads: any data race fails the tests.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTO_TSAN=ON -DVELTO_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure

# The fuzz target (clang, libFuzzer): every input in tests/regressions/, then two minutes of
# fuzzing; a crash or an input that takes over 5 seconds fails the run.
fuzz/fuzz.sh 120
