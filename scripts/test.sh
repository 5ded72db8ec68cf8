#!/usr/bin/env bash
# Builds ヴェルト and runs every test: once in a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer, once with ThreadSanitizer (the engine's tests); then builds the
# fuzz target with clang and fuzzes for two minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
# libfuse3 and fuse3 make the network share that a test reads through (it skips without FUSE).
scripts/install-deps.sh libfuse3-dev fuse3

export QT_QPA_PLATFORM=offscreen

# Every warning is an error here, with the stricter ones on (VELTO_WERROR); a build of one's
# own keeps them warnings, so that a newer compiler's new warning never stops a user's build.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTO_WERROR=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTO_SANITIZE=ON -DVELTO_WERROR=ON -DVELTO_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-sanitize --output-on-failure

# ThreadSanitizer over the engine's tests: a run reads files ahead on worker threads, and any
# data race fails them. The window tests (their suites are those of tests/ui/) stay out: Qt's
# own threads are not instrumented, and its thread pool alone raises false reports there.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTO_TSAN=ON -DVELTO_WERROR=ON -DVELTO_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan --target velto_tests
window_suites=$(grep -ho '^TEST[_FP]*([A-Za-z0-9_]*' tests/ui/*_test.cpp | sed 's/.*(//' | sort -u | paste -sd'|')
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -E "^($window_suites)\\."

# The fuzz target (clang, libFuzzer): every input in tests/regressions/, then two minutes of
# fuzzing; a crash or an input that takes over 5 seconds fails the run.
fuzz/fuzz.sh 120
