#!/usr/bin/env bash
# Proves that a change leaves the output alone: runs two velto-batch programs over one fixed
# corpus with a dozen option sets, each folder flat and the whole corpus recursive, and compares
# everything they write: the results file, the report of files without a line, standard error
# and the exit status. Prints each difference and a count; exits non-zero on any difference.
#
#   scripts/compare-output.sh OLD_BATCH NEW_BATCH
#
# The corpus is every sample photograph, every regression input under each format's extension,
# the fuzz target's seeds (the test fixtures' photographs, each also under every extension)
# and generated photographs of every format. It is made once, from this checkout and its
# Release build in BUILD (default build, with velto_bench built), in CORPUS (default
# /tmp/velto-compare-corpus), and kept, so that every comparison reads the same files with the
# same time stamps.
set -uo pipefail
cd "$(dirname "$0")/.."
old=$(readlink -f "$1")
new=$(readlink -f "$2")
corpus=${CORPUS:-/tmp/velto-compare-corpus}
source=$PWD
build=$(readlink -f "${BUILD:-build}")
out=$(mktemp -d)
export LANG=ja_JP.UTF-8 LC_ALL= TZ=Asia/Tokyo

if [ ! -d "$corpus" ]; then
  set -e
  mkdir -p "$corpus.tmp"
  cp -r "$source/tests/samples" "$corpus.tmp/samples"
  mkdir -p "$corpus.tmp/regressions"
  for f in "$source"/tests/regressions/*.bin; do
    for ext in jpg heic tif cr2 png webp cr3 raf jxl avif; do
      cp "$f" "$corpus.tmp/regressions/$(basename "$f" .bin).$ext"
    done
  done
  # The fixtures' photographs, as the fuzz corpus starts from them.
  g++ -std=c++20 -O1 -fPIC -I"$source" -o "$corpus.seed_maker" "$source/fuzz/seed_maker.cpp" \
    "$build/tests/fixtures/libvelto_photo_builders.a" "$build/options/libvelto_options.a" \
    $(pkg-config --cflags --libs Qt6Core)
  mkdir -p "$corpus.tmp/seeds"
  "$corpus.seed_maker" "$corpus.tmp/seeds" >/dev/null
  # Each seed also under the other extensions, so every reader meets every layout.
  mkdir -p "$corpus.tmp/seeds-renamed"
  for f in "$corpus.tmp"/seeds/*; do
    for ext in jpg heic tif png webp cr3 raf jxl; do
      cp "$f" "$corpus.tmp/seeds-renamed/$(basename "$f").$ext"
    done
  done
  for kind in jpeg heic avif webp tiff raw cr3 raf png jxl; do
    "$build/bench/velto_bench" --make-corpus "$corpus.tmp/generated/$kind" --files 60 --kind "$kind" >/dev/null
  done
  mv "$corpus.tmp" "$corpus"
  set +e
fi

option_sets=(
  ""
  "--all-formats"
  "--xmp-iptc"
  "--all-formats --xmp-iptc"
  "--split-gps --date-slash --full-path"
  "--no-header --date-priority 1"
  "--date-priority 2 --encoding utf-8 --all-formats"
  "--keep-going --all-formats --xmp-iptc --split-gps"
  "--columns 撮影日時,ファイル名,撮影地緯度経度 --split-gps"
  "--columns 作者名,標題（又はコメント） --xmp-iptc --all-formats --encoding utf-8"
  "--columns フォルダ名,タイムスタンプ --full-path --all-formats"
  "--columns 機種モデル名 --no-header --date-slash"
)

mapfile -t folders < <(cd "$corpus" && find . -type d | sort)
differences=0
runs=0
run_one() {  # program tag folder options...
  local program=$1 tag=$2 folder=$3
  shift 3
  (cd "$corpus" && "$program" "$@" --output "$out/$tag.out" --report "$out/$tag.report" "$folder" \
    >"$out/$tag.stdout" 2>"$out/$tag.stderr"; echo $? >"$out/$tag.status")
}
for index in "${!option_sets[@]}"; do
  read -r -a options <<<"${option_sets[$index]}"
  for mode in flat recursive; do
    for folder in "${folders[@]}"; do
      if [ $mode = recursive ]; then
        [ "$folder" = . ] || continue
        extra=(--recursive)
      else
        extra=()
      fi
      rm -f "$out"/old.* "$out"/new.*
      run_one "$old" old "$folder" "${options[@]}" "${extra[@]}"
      run_one "$new" new "$folder" "${options[@]}" "${extra[@]}"
      runs=$((runs + 1))
      for part in out report stderr status; do
        if [ -e "$out/old.$part" ] || [ -e "$out/new.$part" ]; then
          same=$(cmp -s "$out/old.$part" "$out/new.$part" && echo yes || echo no)
        else
          same=yes  # neither wrote it (a folder without a line writes no results file)
        fi
        if [ "$same" = no ]; then
          echo "DIFFERENT $part: options [${option_sets[$index]}] $mode $folder"
          diff <(cat -v "$out/old.$part" 2>/dev/null) <(cat -v "$out/new.$part" 2>/dev/null) | head -5
          differences=$((differences + 1))
        fi
      done
    done
  done
done
files=$(cd "$corpus" && find . -type f | wc -l)
rm -rf "$out"
echo "compared $runs runs over $files files with ${#option_sets[@]} option sets: $differences differences"
[ $differences -eq 0 ]
