#!/usr/bin/env bash
# Builds the fuzz target with clang, replays every input in tests/regressions/, then fuzzes
# for the given number of seconds (120 by default). A crash, a sanitizer report, a leak or an
# input that runs longer than 5 seconds fails the script and leaves that input in
# <build>/fuzz/artifacts/. Further arguments go to libFuzzer as they stand.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
shift || true
build=${VELTO_FUZZ_BUILD:-build-fuzz}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELTO_FUZZ=ON -DVELTO_BUILD_TESTS=OFF -DVELTO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target velto_fuzz_record velto_fuzz_seed_maker

fuzzer=$build/fuzz/velto_fuzz_record
work=$build/fuzz
mkdir -p "$work/seeds" "$work/corpus" "$work/artifacts"
"$build/fuzz/velto_fuzz_seed_maker" "$work/seeds"

mapfile -t regressions < <(find tests/regressions -type f -name '*.bin' | sort)
if [ ${#regressions[@]} -gt 0 ]; then
  "$fuzzer" -timeout=5 -artifact_prefix="$work/artifacts/" "${regressions[@]}"
fi

log=$work/fuzz.log
if ! "$fuzzer" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 -dict=fuzz/exif.dict \
  -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$work/seeds" tests/samples >"$log" 2>&1; then
  tail -n 80 "$log"
  echo "fuzz: failure; the input is in $work/artifacts/, the whole log in $log" >&2
  exit 1
fi
grep -E '^#[0-9]+[[:space:]]+DONE|^stat::' "$log"
