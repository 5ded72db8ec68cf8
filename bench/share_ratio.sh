#!/usr/bin/env bash
# velto-batch on a network share: the real-camera corpus behind bench/share/delayed_share.c, a
# pass-through file system that answers every request after a fixed delay (as a share across a
# network does), serves up to 64 requests at once and lets the kernel keep names and
# attributes for a second. For each delay it mounts the share, runs the readers in interleaved
# rounds, each run after the share's cache of names ran out, and unmounts it. Readers:
#   - floor: the sequential floor through the same mount (bench/floor_reader.c: open, one
#     64 KiB read, close, one file after another);
#   - velto: velto-batch --recursive, as it chooses its reading;
#   - plain: the same with VELTO_NO_IO_URING=1, the plain system calls;
#   - before, plain_before: the velto-batch named by BASELINE, both ways.
# Prints, per delay, medians of RUNS rounds: the time of a run, its ratio to the floor's, and
# the most requests the share served at once during the run (its median).
#
#   bench/share_ratio.sh              DELAYS="200 1000 5000" FILES=1000 RUNS=5
#   BASELINE=/old/build/tools/velto-batch bench/share_ratio.sh
set -euo pipefail
cd "$(dirname "$0")/.."
delays=${DELAYS:-200 1000 5000}
files=${FILES:-1000}
runs=${RUNS:-5}
build=${BUILD:-build-peers}
root=${CORPUS:-/tmp/velto-camera-corpus}
baseline=${BASELINE:-}

scripts/install-deps.sh libfuse3-dev fuse3
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target velto-batch velto_bench >/dev/null
batch=${BATCH:-$build/tools/velto-batch}
floor_reader=$build/bench/floor_reader
share=$build/bench/delayed_share
cc -O2 -Wall -Wextra -o "$floor_reader" bench/floor_reader.c
# shellcheck disable=SC2046  # pkg-config's flags are words
cc -O2 -Wall -Wextra -o "$share" bench/share/delayed_share.c $(pkg-config --cflags --libs fuse3)

corpus=$root/camera-$files
if [ ! -d "$corpus" ]; then "$build/bench/velto_bench" --make-corpus "$corpus" --files "$files" --kind camera; fi
mount_point=$(mktemp -d)
log=$(mktemp)
share_pid=
unmount() {
  if [ -n "$share_pid" ]; then
    fusermount3 -u "$mount_point" 2>/dev/null || true
    wait "$share_pid" 2>/dev/null || true
    share_pid=
  fi
}
trap 'unmount; rm -rf "$mount_point" "$log"' EXIT

run_floor() { "$floor_reader" "$mount_point" >/dev/null; }
run_velto() { "$batch" --recursive --output /dev/null "$mount_point"; }
run_plain() { VELTO_NO_IO_URING=1 "$batch" --recursive --output /dev/null "$mount_point"; }
run_before() { "$baseline" --recursive --output /dev/null "$mount_point"; }
run_plain_before() { VELTO_NO_IO_URING=1 "$baseline" --recursive --output /dev/null "$mount_point"; }
readers=(floor velto plain)
if [ -n "$baseline" ]; then readers+=(before plain_before); fi

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The most requests the share served at once since it was last asked.
most_at_once() {
  kill -USR1 "$share_pid"
  sleep 0.1
  grep -o 'most at once: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$'
}

echo "velto-batch: $batch"
if [ -n "$baseline" ]; then echo "before: $baseline"; fi
for delay in $delays; do
  : >"$log"
  "$share" "$corpus" "$mount_point" "$delay" -f 2>>"$log" &
  share_pid=$!
  for _ in $(seq 50); do
    if mountpoint -q "$mount_point"; then break; fi
    sleep 0.1
  done
  mountpoint -q "$mount_point" || { echo "the share did not mount:" >&2; cat "$log" >&2; exit 1; }
  results=$(mktemp -d)
  load_start=$(cut -d ' ' -f 1 /proc/loadavg)
  for round in $(seq 0 "$((runs - 1))"); do
    # Each round starts one reader further on, so that every reader takes every place.
    order=("${readers[@]:round % ${#readers[@]}}" "${readers[@]:0:round % ${#readers[@]}}")
    for reader in "${order[@]}"; do
      sleep 1.2  # the share's names and attributes run out
      most_at_once >/dev/null
      start=$EPOCHREALTIME
      "run_$reader" 2>/dev/null
      end=$EPOCHREALTIME
      echo "$(((${end/[.,]/} - ${start/[.,]/}) / 1000)) $(most_at_once)" >>"$results/$reader"
    done
  done
  unmount
  floor_ms=$(cut -d ' ' -f 1 "$results/floor" | median)
  echo
  echo "$delay µs per request, $files files, median of $runs runs," \
    "load average $load_start at the start, $(cut -d ' ' -f 1 /proc/loadavg) at the end"
  printf '%-13s %9s %8s %14s\n' reader "ms" ÷floor "most at once"
  for reader in "${readers[@]}"; do
    ms=$(cut -d ' ' -f 1 "$results/$reader" | median)
    at_once=$(cut -d ' ' -f 2 "$results/$reader" | median)
    awk -v r="$reader" -v ms="$ms" -v f="$floor_ms" -v n="$at_once" \
      'BEGIN { printf "%-13s %9.0f %8.3f %14d\n", r, ms, ms / f, n }'
  done
  rm -r "$results"
done
