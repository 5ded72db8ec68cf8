# Timing whole processes for the benchmark scripts (sourced by bench/peers.sh and
# bench/formats.sh). A reader is a shell function run_NAME; the caller sets corpus (the folder
# whose pages evict drops), count (the files a run reads) and runs (the measured rounds).

# Drops the corpus's pages from the page cache, file by file.
evict() {
  python3 - "$corpus" <<'EOF'
import os, sys
for folder, _, names in os.walk(sys.argv[1]):
    for name in names:
        fd = os.open(os.path.join(folder, name), os.O_RDONLY)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        os.close(fd)
EOF
}

# Prints the files per second of one whole run of the named reader, start-up included. What a
# reader says on standard error is shown only when it fails, and then the benchmark stops.
rate() {
  local start end errors
  errors=$(mktemp)
  start=$(date +%s%N)
  if ! "run_$1" 2>"$errors"; then
    echo "$1 failed:" >&2
    cat "$errors" >&2
    exit 1
  fi
  end=$(date +%s%N)
  rm "$errors"
  awk -v n="$count" -v ns="$((end - start))" 'BEGIN { printf "%.1f\n", n * 1e9 / ns }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs the readers interleaved, round by round, and prints a table of medians; the floor
# must be among them.
measure() {
  local mode=$1
  shift
  local readers=("$@") results reader round
  results=$(mktemp -d)
  # With a warm cache, round 0 only warms the cache up and is not counted.
  local first=0
  if [ "$mode" = cold ]; then first=1; fi
  for round in $(seq "$first" "$runs"); do
    for reader in "${readers[@]}"; do
      if [ "$mode" = cold ]; then evict; fi
      value=$(rate "$reader")
      if [ "$round" -gt 0 ]; then echo "$value" >>"$results/$reader"; fi
    done
  done
  local floor_median
  floor_median=$(median <"$results/floor")
  echo
  echo "$mode page cache, $count files, median of $(wc -l <"$results/floor") runs"
  printf '%-10s %10s %24s %10s %10s\n' reader files/s "time per file / floor's" slowest fastest
  for reader in "${readers[@]}"; do
    sort -g "$results/$reader" | awk -v r="$reader" -v m="$(median <"$results/$reader")" -v f="$floor_median" \
      '{ v_[NR] = $1 } END { printf "%-10s %10.0f %24.3f %10.0f %10.0f\n", r, m, f / m, v_[1], v_[NR] }'
  done
  rm -r "$results"
}

