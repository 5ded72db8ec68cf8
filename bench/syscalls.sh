#!/usr/bin/env bash
# System calls per photograph of velto-batch and of the floors (bench/floor_reader.c, openat
# in the folder; and with --full-path), counted by strace -f -c over one whole run each over
# FILES real camera photographs (the camera corpus, JPEG; and the camera-all corpus, every
# format, with --all-formats), warm cache. Per photograph: the whole run's calls divided by
# the photographs, and the calls beyond those of a run over an empty folder (start-up and
# exit) divided by the photographs, call by call. First checks that each reader opened every
# photograph exactly once.
#
#   bench/syscalls.sh                   FILES=1000
#   BATCH=/other/build/tools/velto-batch bench/syscalls.sh    that velto-batch instead
set -euo pipefail
cd "$(dirname "$0")/.."
files=${FILES:-1000}
build=${BUILD:-build-peers}
root=${CORPUS:-/tmp/velto-camera-corpus}

scripts/install-deps.sh strace
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target velto-batch velto_bench >/dev/null
batch=${BATCH:-$build/tools/velto-batch}
bench=$build/bench/velto_bench
floor_reader=$build/bench/floor_reader
cc -O2 -Wall -Wextra -o "$floor_reader" bench/floor_reader.c

work=$(mktemp -d)
trap 'rm -r "$work"' EXIT
mkdir "$work/empty"

# Writes "call count" lines, one per system call, of one whole run of the command, its
# threads and children included. velto-batch ends with status 1 when it finds nothing to read
# (the empty folder); that is not a failure here.
count_calls() {
  local out=$1
  shift
  strace -f -c -o "$out.strace" "$@" >/dev/null 2>&1 || [ $? -eq 1 ]
  awk '/^-+ / { part++; next } part >= 1 { print $NF, $4 }' "$out.strace" >"$out"
}

# Stops unless the command opened each of the corpus's photographs exactly once. velto-batch
# opens them here without io_uring: opens in an io_uring batch are no system calls, and
# strace does not see them.
check_opened_once() {
  local trace=$work/opened
  rm -f "$trace".*
  VELTO_NO_IO_URING=1 strace -ff -e trace=open,openat -o "$trace" "$@" >/dev/null 2>&1
  local opened distinct
  opened=$(cat "$trace".* | grep -Ec '"[^"]*IMG_[0-9]+\.[A-Za-z]+", [^)]*\) = [0-9]+$' || true)
  distinct=$(cat "$trace".* | grep -Eo '"[^"]*IMG_[0-9]+\.[A-Za-z]+", [^)]*\) = [0-9]+$' |
    grep -Eo 'IMG_[0-9]+\.[A-Za-z]+' | sort -u | wc -l)
  if [ "$opened" != "$count" ] || [ "$distinct" != "$count" ]; then
    echo "$* opened $opened photographs ($distinct different ones), not the corpus's $count" >&2
    exit 1
  fi
}

# Makes the corpus of that kind when missing, and prints its table; each reader is
# NAME=COMMAND, the command being given the folder to read as its last argument.
count_corpus() {
  local corpus=$root/$1-$files
  if [ ! -d "$corpus" ]; then "$bench" --make-corpus "$corpus" --files "$files" --kind "$1"; fi
  shift
  count=$(find "$corpus" -type f -name 'IMG_*' | wc -l)
  local names=() reader name command
  for reader in "$@"; do
    name=${reader%%=*}
    read -r -a command <<<"${reader#*=}"
    names+=("$name")
    check_opened_once "${command[@]}" "$corpus"
    "${command[@]}" "$corpus" >/dev/null 2>&1 || true  # warms the cache
    count_calls "$work/$name.corpus" "${command[@]}" "$corpus"
    count_calls "$work/$name.empty" "${command[@]}" "$work/empty"
  done
  echo
  echo "$corpus: $count photographs, each opened once by every reader; system calls per photograph, warm cache"
  printf '%-20s' call
  printf ' %12s' "${names[@]}"
  echo
  local columns=()
  for name in "${names[@]}"; do columns+=("$work/$name.corpus" "$work/$name.empty"); done
  awk -v n="$count" -v readers="${#names[@]}" '
    FNR == 1 { file++ }
    { reader = int((file - 1) / 2); sign = (file % 2) ? 1 : -1
      if ($1 == "total") { total[reader, sign] += $2; next }
      net[$1, reader] += sign * $2; calls[$1] = 1 }
    END {
      for (call in calls) {
        shown = 0
        for (r = 0; r < readers; ++r) if (net[call, r] / n >= 0.005) shown = 1
        if (!shown) continue
        line = sprintf("%-20s", call)
        for (r = 0; r < readers; ++r) line = line sprintf(" %12.3f", net[call, r] / n)
        print line | "sort"
      }
      close("sort")
      line = sprintf("%-20s", "all, less start-up")
      for (r = 0; r < readers; ++r) line = line sprintf(" %12.3f", (total[r, 1] - total[r, -1]) / n)
      print line
      line = sprintf("%-20s", "all, whole run")
      for (r = 0; r < readers; ++r) line = line sprintf(" %12.3f", total[r, 1] / n)
      print line
    }' "${columns[@]}"
}

count_corpus camera \
  "velto=$batch --recursive --output /dev/null" \
  "floor=$floor_reader" \
  "floor_path=$floor_reader --full-path"

count_corpus camera-all \
  "velto=$batch --all-formats --recursive --output /dev/null" \
  "floor=$floor_reader --every-file" \
  "floor_path=$floor_reader --every-file --full-path"
