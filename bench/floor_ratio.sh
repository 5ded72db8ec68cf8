#!/usr/bin/env bash
# velto-batch against the floor on real camera photographs, as whole processes, start-up and
# folder walk included. The floor is bench/floor_reader.c: a folder walk that opens each file
# relative to its folder's descriptor, reads 64 KiB in one call and closes it; the same walk
# opening each file by its whole path (the floor quoted before) is a reference row. Makes the
# corpora when missing (velto_bench --make-corpus, bench/corpus.h) and prints:
#   - the camera corpus (every real camera JPEG file, as it is, FILES files in folders of
#     100): velto-batch --recursive and both floors, interleaved, warm and cold (every
#     file's pages dropped before each run);
#   - the camera-all corpus (the real photographs of every format): the same with
#     velto-batch --all-formats and the floors reading every file;
#   - the camera corpus again with velto-batch --xmp-iptc as a row of its own ("titles"), so
#     that the cost of titles and authors beyond Exif is that row over velto's (part titles);
#   - a tree of TREE_FILES hard links to the camera JPEG files: velto-batch and the floors,
#     warm, and the peak resident memory and elapsed time of velto-batch (/usr/bin/time -v).
# Every table gives medians of RUNS rounds: files per second, wall time per file and its ratio
# to the floor's, CPU time (user + system) per file and its ratio to the floor's, and the load
# average at the start and the end.
#
#   bench/floor_ratio.sh                FILES=10000 RUNS=7 TREE_FILES=200000 TREE_RUNS=5
#   BATCH=/other/build/tools/velto-batch bench/floor_ratio.sh    that velto-batch instead
#   BASELINE=/old/build/tools/velto-batch bench/floor_ratio.sh   that one too, as the row
#                                                                "before", in the same rounds
#   PARTS="jpeg all" bench/floor_ratio.sh                        only some parts (jpeg all titles tree)
#   CORPUS=/some/folder bench/floor_ratio.sh                     the corpora there
set -euo pipefail
cd "$(dirname "$0")/.."
files=${FILES:-10000}
runs=${RUNS:-7}
tree_files=${TREE_FILES:-200000}
tree_runs=${TREE_RUNS:-5}
parts=${PARTS:-jpeg all titles tree}
build=${BUILD:-build-peers}
root=${CORPUS:-/tmp/velto-camera-corpus}

scripts/install-deps.sh time
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target velto-batch velto_bench >/dev/null
batch=${BATCH:-$build/tools/velto-batch}
baseline=${BASELINE:-}
bench=$build/bench/velto_bench
floor_reader=$build/bench/floor_reader
cc -O2 -Wall -Wextra -o "$floor_reader" bench/floor_reader.c

make_corpus() {
  local folder=$1
  shift
  if [ ! -d "$folder" ]; then
    echo "making $folder"
    "$bench" --make-corpus "$folder" "$@"
  fi
}

# shellcheck source=bench/timing.sh
source bench/timing.sh
echo "velto-batch: $batch"
if [ -n "$baseline" ]; then echo "before: $baseline"; fi

# The readers of a table: velto-batch, the one before it when there is one, and the floors.
readers() { echo velto ${baseline:+before} floor floor_path; }

# The camera JPEG files, and the same readers again over a large tree of them.
measure_jpeg() {
  local modes=("$@")
  count_targets
  run_velto() { "$batch" --recursive --output /dev/null "$corpus"; }
  run_before() { "$baseline" --recursive --output /dev/null "$corpus"; }
  run_floor() { "$floor_reader" "$corpus" >/dev/null; }
  run_floor_path() { "$floor_reader" "$corpus" --full-path >/dev/null; }
  echo
  echo "== $corpus"
  # shellcheck disable=SC2046  # the reader names are words
  for mode in "${modes[@]}"; do measure "$mode" $(readers); done
}

for part in $parts; do
  case $part in
    jpeg)
      corpus=$root/camera-$files
      make_corpus "$corpus" --files "$files" --kind camera
      measure_jpeg warm cold
      ;;
    all)
      corpus=$root/camera-all-$files
      make_corpus "$corpus" --files "$files" --kind camera-all
      count_targets --all-formats
      run_velto() { "$batch" --all-formats --recursive --output /dev/null "$corpus"; }
      run_before() { "$baseline" --all-formats --recursive --output /dev/null "$corpus"; }
      run_floor() { "$floor_reader" "$corpus" --every-file >/dev/null; }
      run_floor_path() { "$floor_reader" "$corpus" --every-file --full-path >/dev/null; }
      echo
      echo "== $corpus, velto-batch --all-formats"
      # shellcheck disable=SC2046
      measure warm $(readers)
      # shellcheck disable=SC2046
      measure cold $(readers)
      ;;
    titles)
      corpus=$root/camera-$files
      make_corpus "$corpus" --files "$files" --kind camera
      count_targets
      run_velto() { "$batch" --recursive --output /dev/null "$corpus"; }
      run_titles() { "$batch" --recursive --xmp-iptc --output /dev/null "$corpus"; }
      run_floor() { "$floor_reader" "$corpus" >/dev/null; }
      echo
      echo "== $corpus, velto-batch without and with --xmp-iptc (titles)"
      measure warm velto titles floor
      measure cold velto titles floor
      ;;
    tree)
      # Hard links share their pages, so only a warm cache means anything here.
      corpus=$root/camera-tree-$tree_files
      make_corpus "$corpus" --files "$tree_files" --kind camera --linked
      runs=$tree_runs measure_jpeg warm
      echo
      echo "velto-batch over $count files, one whole run each: peak resident memory, elapsed time per file"
      programs=("$batch")
      if [ -n "$baseline" ]; then programs+=("$baseline"); fi
      for round in 1 2 3; do
        for program in "${programs[@]}"; do
          /usr/bin/time -v "$program" --recursive --output /dev/null "$corpus" 2>&1 >/dev/null |
            awk -v n="$count" -v r="$round" -v p="$([ "$program" = "$batch" ] && echo velto || echo before)" -F ': ' '
              /Maximum resident set size/ { kib = $2 }
              /Elapsed \(wall clock\)/ { parts = split($2, t, ":"); for (i = 1; i <= parts; ++i) s = s * 60 + t[i] }
              END { printf "%s, run %d: %.1f MB peak, %.2f s, %.2f µs per file\n", p, r, kib / 1024, s, s * 1e6 / n }'
        done
      done
      ;;
    *)
      echo "no part $part: jpeg all titles tree" >&2
      exit 2
      ;;
  esac
done
