#!/usr/bin/env bash
# What the column 地名 costs a whole run: velto-batch over a corpus of real-camera
# photographs, warm, with and without the column in turn, each a fresh process (so the
# place data's loading is counted). Prints the median wall time of each and their ratio.
#
#   bench/place_names.sh [CORPUS_DIR] [ROUNDS]
# CORPUS_DIR is made with `velto_bench --make-corpus DIR --kind camera` when missing.
set -euo pipefail
build=${BUILD:-build}
corpus=${1:-/tmp/velto-camera-corpus}
rounds=${2:-15}
[ -d "$corpus" ] || "$build/bench/velto_bench" --make-corpus "$corpus" --kind camera --files 10000 >/dev/null
base=標題（又はコメント）,撮影日時,撮影地緯度経度,機種モデル名,ファイル名
run() { "$build/tools/velto-batch" --recursive --all-formats --encoding utf-8 --columns "$1" "$corpus" >/dev/null 2>&1 || true; }
run "$base"; run "$base,地名"  # warm the page cache
without=(); with=()
for _ in $(seq "$rounds"); do
  start=$(date +%s%N); run "$base"; without+=($(( $(date +%s%N) - start )))
  start=$(date +%s%N); run "$base,地名"; with+=($(( $(date +%s%N) - start )))
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
m0=$(median "${without[@]}"); m1=$(median "${with[@]}")
echo "files: $(find "$corpus" -type f | wc -l), GPS lines: $("$build/tools/velto-batch" --recursive --all-formats --no-header --encoding utf-8 --columns 地名 "$corpus" 2>/dev/null | grep -c . || true)"
awk -v a="$m0" -v b="$m1" 'BEGIN { printf "without 地名: %.1f ms, with 地名: %.1f ms, ratio %.3f (medians of the rounds)\n", a/1e6, b/1e6, b/a }'
