#!/usr/bin/env bash
# ヴェルト over photographs of every format. Makes, when missing, a corpus per format
# (FORMAT_FILES photographs each: bench/corpus.h says what each holds), the generated JPEG
# corpus and the corpus of the real samples as they are (FILES each), then prints:
#   - every format's corpus beside the JPEG one, in one process, interleaved (velto_bench
#     --compare): files per second of the floor (openat in the folder), of the floor by full
#     path and of the engine, the engine's time per file over the floor's and over the
#     engine's on JPEG files; warm, then cold;
#   - the same for the generated and the real corpus;
#   - velto-batch --all-formats and the floors (bench/floor_reader.c --every-file, and with
#     --full-path) as whole processes over the real corpus, interleaved, warm and cold;
#   - with BASELINE=path/to/another/velto-batch, that program beside this one over the
#     generated JPEG corpus, warm (the JPEG run before and after a change);
#   - the peak resident memory of velto-batch --all-formats over the real corpus.
#
#   bench/formats.sh                    FILES=10000 FORMAT_FILES=2000 RUNS=7
#   CORPUS=/some/folder bench/formats.sh
set -euo pipefail
cd "$(dirname "$0")/.."
files=${FILES:-10000}
format_files=${FORMAT_FILES:-2000}
runs=${RUNS:-7}
build=${BUILD:-build-formats}
root=${CORPUS:-/tmp/velto-formats-corpus}
formats=(jpeg heic avif webp tiff raw cr3 raf png jxl)

scripts/install-deps.sh time
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target velto-batch velto_bench >/dev/null
batch=$build/tools/velto-batch
bench=$build/bench/velto_bench
floor_reader=$build/bench/floor_reader
cc -O2 -Wall -Wextra -o "$floor_reader" bench/floor_reader.c

make_corpus() {
  local kind=$1 count=$2
  if [ ! -d "$root/$kind" ]; then
    echo "making a corpus of $count photographs ($kind) in $root/$kind"
    "$bench" --make-corpus "$root/$kind" --files "$count" --kind "$kind"
  fi
}
for kind in "${formats[@]}"; do make_corpus "$kind" "$format_files"; done
make_corpus generated "$files"
make_corpus real "$files"

compared=$(printf "$root/%s," "${formats[@]}")
for mode in warm cold; do
  cold=()
  if [ "$mode" = cold ]; then cold=(--cold); fi
  echo
  "$bench" --compare "${compared%,}" --runs "$runs" "${cold[@]}"
  echo
  "$bench" --compare "$root/generated,$root/real" --runs "$runs" "${cold[@]}"
done

# shellcheck source=bench/timing.sh
source bench/timing.sh
corpus=$root/real
count_targets --all-formats
run_velto() { "$batch" --all-formats --recursive --output /dev/null "$corpus"; }
run_floor() { "$floor_reader" "$corpus" --every-file >/dev/null; }
run_floor_path() { "$floor_reader" "$corpus" --every-file --full-path >/dev/null; }
measure warm velto floor floor_path
measure cold velto floor floor_path

if [ -n "${BASELINE:-}" ]; then
  corpus=$root/generated
  count_targets
  run_baseline() { "$BASELINE" --recursive --output /dev/null "$corpus"; }
  run_velto() { "$batch" --recursive --output /dev/null "$corpus"; }
  run_floor() { "$floor_reader" "$corpus" >/dev/null; }
  run_floor_path() { "$floor_reader" "$corpus" --full-path >/dev/null; }
  measure warm floor floor_path velto baseline
fi

echo
echo "peak resident memory of velto-batch --all-formats over $root/real: $(/usr/bin/time -f %M \
  "$batch" --all-formats --recursive --output /dev/null "$root/real" 2>&1 >/dev/null | tail -n 1) KiB"
