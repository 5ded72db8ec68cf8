# shellcheck shell=bash disable=SC2154  # corpus, count, runs, batch and floor_reader are the caller's
# Timing whole processes for the benchmark scripts (sourced by bench/peers.sh,
# bench/formats.sh and bench/floor_ratio.sh). A reader is a shell function run_NAME; the
# caller sets corpus (the folder whose pages evict drops), count (the files a run reads),
# runs (the measured rounds), and for count_targets batch and floor_reader.

# Drops the corpus's pages from the page cache, file by file.
evict() {
  python3 - "$corpus" <<'PYTHON'
import os, sys
for folder, _, names in os.walk(sys.argv[1]):
    for name in names:
        fd = os.open(os.path.join(folder, name), os.O_RDONLY)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        os.close(fd)
PYTHON
}

# Sets cpu_us to the CPU time (user + system) of this shell's finished children so far, in
# microseconds (bash's times gives milliseconds). Goes through the file named, not a pipe: a
# pipe would run times in a new process, which has no children; and it starts no process of
# its own, which would be counted.
children_cpu() {
  local user system part minutes seconds total=0
  times >"$1"
  { read -r _; read -r user system; } <"$1"
  for part in "$user" "$system"; do
    minutes=${part%%m*}
    seconds=${part#*m}
    seconds=${seconds%s}
    total=$((total + minutes * 60000 + 10#${seconds/[.,]/}))
  done
  cpu_us=$((total * 1000))
}

# Prints the files per second of one whole run of the named reader, start-up included, and
# its CPU time per file (user + system of the reader and everything it starts, in µs). What a
# reader says on standard error is shown only when it fails, and then the benchmark stops.
rate() {
  local start end errors times_file cpu_us cpu_before
  errors=$(mktemp)
  times_file=$(mktemp)
  children_cpu "$times_file"
  cpu_before=$cpu_us
  start=$EPOCHREALTIME
  if ! "run_$1" 2>"$errors"; then
    echo "$1 failed:" >&2
    cat "$errors" >&2
    exit 1
  fi
  end=$EPOCHREALTIME
  children_cpu "$times_file"
  rm "$errors" "$times_file"
  awk -v n="$count" -v s="$((${end/[.,]/} - ${start/[.,]/}))" -v cpu="$((cpu_us - cpu_before))" \
    'BEGIN { printf "%.1f %.2f\n", n * 1e6 / s, cpu / n }'
}

# Sets count to the number of targets velto-batch lists in the corpus, and stops the benchmark
# unless both floors read as many files. The arguments are velto-batch's options
# (--all-formats, read by the floors with --every-file). velto-batch shows its count on a
# terminal only, hence script(1).
count_targets() {
  local every_file=() plain full
  if [ "${1:-}" = --all-formats ]; then every_file=(--every-file); fi
  count=$(script -qec "$(printf '%q ' "$batch" "$@" --recursive --output /dev/null "$corpus")" /dev/null |
    tr '\r' '\n' | grep -oE '[0-9,]+ ?/ ?[0-9,]+' | tail -n 1 | sed -E 's#.*/ ?##; s/,//g')
  plain=$("$floor_reader" "$corpus" "${every_file[@]}")
  full=$("$floor_reader" "$corpus" --full-path "${every_file[@]}")
  if [ -z "$count" ] || [ "$plain" != "$count" ] || [ "$full" != "$count" ]; then
    echo "velto-batch${*:+ $*} lists ${count:-no} targets in $corpus; the floors read $plain and $full files" >&2
    exit 1
  fi
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

load_average() { cut -d ' ' -f 1 /proc/loadavg; }

# Runs the readers interleaved, round by round, and prints a table of medians: files per
# second, wall and CPU time per file, each over the floor's. The floor (openat in its folder)
# must be among the readers; the full-path floor, when measured, is a row like any other.
measure() {
  local mode=$1
  shift
  local readers=("$@") results reader round load_start
  results=$(mktemp -d)
  load_start=$(load_average)
  # With a warm cache, round 0 only warms the cache up and is not counted.
  local first=0
  if [ "$mode" = cold ]; then first=1; fi
  # Each round starts one reader further on, so that every reader takes every place in the
  # order (after a neighbour's cold run, say) as often as the others.
  local order
  for round in $(seq "$first" "$runs"); do
    order=("${readers[@]:round % ${#readers[@]}}" "${readers[@]:0:round % ${#readers[@]}}")
    for reader in "${order[@]}"; do
      if [ "$mode" = cold ]; then evict; fi
      value=$(rate "$reader")
      if [ "$round" -gt 0 ]; then echo "$value" >>"$results/$reader"; fi
    done
  done
  local floor_rate floor_cpu
  floor_rate=$(cut -d ' ' -f 1 "$results/floor" | median)
  floor_cpu=$(cut -d ' ' -f 2 "$results/floor" | median)
  echo
  echo "$mode page cache, $count files, median of $(wc -l <"$results/floor") runs," \
    "load average $load_start at the start, $(load_average) at the end"
  printf '%-11s %9s %11s %8s %10s %8s %9s %9s\n' reader files/s "µs per file" ÷floor "CPU µs" ÷floor slowest fastest
  for reader in "${readers[@]}"; do
    sort -g "$results/$reader" | awk -v r="$reader" -v fr="$floor_rate" -v fc="$floor_cpu" \
      -v m="$(cut -d ' ' -f 1 "$results/$reader" | median)" -v c="$(cut -d ' ' -f 2 "$results/$reader" | median)" \
      '{ v[NR] = $1 } END { printf "%-11s %9.0f %11.2f %8.3f %10.2f %8.3f %9.0f %9.0f\n", r, m, 1e6 / m, fr / m, c, c / fc, v[1], v[NR] }'
  done
  rm -r "$results"
}
