#!/usr/bin/env bash
# ヴェルト next to other Exif readers on one corpus of JPEG files (the real camera photographs
# by default): the engine (velto-batch), the floor (bench/floor_reader.c: openat in the
# folder + read 64 KiB + close), the same floor opening each file by its whole path (the floor
# before, for reference), exiftool, exiv2 and a small libexif reader, each reading the same
# tags from every file. Runs them as whole processes, interleaved, one warm-up round and then
# RUNS measured rounds, and prints the median files per second of each, its wall and CPU time
# per file as shares of the floor's, and the slowest and fastest round. Then the same for the
# engine and the floors with a cold page cache (every file's pages dropped before each run);
# then, warm and cold, the floor and velto-batch beside the engine reading 1, 2, 4, 8 and 16
# files at once (velto_bench --run --readers N, a whole process each); then the peak memory
# of each.
#
#   bench/peers.sh                      FILES=10000 RUNS=5 KIND=camera by default
#   FILES=20000 RUNS=7 bench/peers.sh
#   KIND=generated bench/peers.sh       the generated corpus (bench/corpus.h) of older figures
#   CORPUS=/some/folder bench/peers.sh  (made there when missing)
#   BATCH=/other/build/tools/velto-batch bench/peers.sh   that velto-batch instead of this one
set -euo pipefail
cd "$(dirname "$0")/.."
files=${FILES:-10000}
runs=${RUNS:-5}
kind=${KIND:-camera}
build=${BUILD:-build-peers}
corpus=${CORPUS:-/tmp/velto-peers-$kind-$files}

# The peers are Debian packages needed by this benchmark only.
scripts/install-deps.sh libimage-exiftool-perl exiv2 libexif-dev pkg-config time

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target velto-batch velto_bench >/dev/null
batch=${BATCH:-$build/tools/velto-batch}
bench=$build/bench/velto_bench
libexif_reader=$build/bench/libexif_reader
floor_reader=$build/bench/floor_reader
# shellcheck disable=SC2046  # pkg-config gives several words on purpose
cc -O2 -Wall -Wextra -o "$libexif_reader" bench/libexif_reader.c $(pkg-config --cflags --libs libexif)
cc -O2 -Wall -Wextra -o "$floor_reader" bench/floor_reader.c

if [ ! -d "$corpus" ]; then
  echo "making a corpus of $files photographs in $corpus"
  "$bench" --make-corpus "$corpus" --files "$files" --kind "$kind"
fi

run_velto() { "$batch" --recursive --output /dev/null "$corpus"; }
run_floor() { "$floor_reader" "$corpus" >/dev/null; }
run_floor_path() { "$floor_reader" "$corpus" --full-path >/dev/null; }
run_exiftool() {
  exiftool -q -q -csv -r -fast2 -ext jpg -ImageDescription -DateTimeOriginal -GPSLatitude -GPSLongitude \
    -Model -Artist -Directory -FileName -FileModifyDate "$corpus" >/dev/null
}
run_exiv2() {
  # exiv2 ends with status 1 when a file has no Exif data at all; that is not a failure here.
  find "$corpus" -type f \( -iname '*.jpg' -o -iname '*.jpeg' \) -print0 |
    xargs -0 -n 1000 sh -c 'exiv2 -q -P kt -g Exif.Image.ImageDescription -g Exif.Photo.DateTimeOriginal \
      -g Exif.GPSInfo.GPSLatitude -g Exif.GPSInfo.GPSLongitude -g Exif.Image.Model -g Exif.Image.Artist \
      pr "$@" || [ $? -eq 1 ]' exiv2 >/dev/null
}
run_libexif() { "$libexif_reader" "$corpus" >/dev/null; }
# The engine alone, reading that many files at once.
run_readers_1() { "$bench" --run "$corpus" --readers 1 >/dev/null; }
run_readers_2() { "$bench" --run "$corpus" --readers 2 >/dev/null; }
run_readers_4() { "$bench" --run "$corpus" --readers 4 >/dev/null; }
run_readers_8() { "$bench" --run "$corpus" --readers 8 >/dev/null; }
run_readers_16() { "$bench" --run "$corpus" --readers 16 >/dev/null; }
readers_runs=(readers_1 readers_2 readers_4 readers_8 readers_16)

# evict, rate, median and measure: each reader as a whole process, interleaved, round by round.
# shellcheck source=bench/timing.sh
source bench/timing.sh
count_targets

# Prints the peak resident memory of one whole run of the named reader.
peak_memory() {
  local mode=$1 reader=$2 kib
  if [ "$mode" = cold ]; then evict; fi
  kib=$(/usr/bin/time -f %M bash -c "run_$reader" 2>&1 >/dev/null | tail -n 1)
  printf '%-10s %-5s %8s KiB\n' "$reader" "$mode" "$kib"
}

# peak_memory runs them in a shell of their own.
export batch bench corpus floor_reader
export -f run_velto run_floor run_floor_path
for reader in "${readers_runs[@]}"; do export -f "run_$reader"; done

measure warm velto floor floor_path exiftool exiv2 libexif
measure cold velto floor floor_path
measure warm floor velto "${readers_runs[@]}"
measure cold floor velto "${readers_runs[@]}"

echo
echo "peak resident memory of one whole run"
for mode in warm cold; do
  for reader in velto floor floor_path "${readers_runs[@]}"; do peak_memory "$mode" "$reader"; done
done
