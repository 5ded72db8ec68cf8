#!/usr/bin/env bash
# velto-batch over a network share, made on this machine by bench/share/delayed_share.c (a
# FUSE pass-through that answers every request after a delay):
#   - a small tree read through the share gives the same lines as read from its folder;
#   - a share that goes away mid-run (its process killed, so that requests fail with ENOTCONN
#     or ECONNABORTED) ends the run at once as a failed run naming the file and the system's
#     reason, and with --keep-going the run goes on and reports every such file.
# Exits 77 (skipped) where the share cannot be made: no libfuse3 at build time, no /dev/fuse,
# or no fusermount3.
#
#   tests/share/share_test.sh VELTO_BATCH DELAYED_SHARE SAMPLES_FOLDER
set -euo pipefail

batch=$1
share=$2
samples=$3

skip() {
  echo "SKIPPED: $*"
  exit 77
}
if [ -z "$share" ] || [ ! -x "$share" ]; then
  skip "built without libfuse3 (install libfuse3-dev and configure again)"
fi
[ -c /dev/fuse ] || skip "no /dev/fuse on this machine"
command -v fusermount3 >/dev/null || skip "no fusermount3 (Debian's fuse3)"

work=$(mktemp -d)
share_pid=
unmount() {
  if [ -n "$share_pid" ]; then
    kill "$share_pid" 2>/dev/null || true
    wait "$share_pid" 2>/dev/null || true
    share_pid=
  fi
  fusermount3 -u -z "$work/mounted/photos" 2>/dev/null || true
}
trap 'unmount; rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Mounts the folder $work/plain/photos at $work/mounted/photos (the same last name, so that the
# folder column reads the same) with a delay per request in microseconds.
mount_share() {
  mkdir -p "$work/mounted/photos"
  "$share" "$work/plain/photos" "$work/mounted/photos" "$1" -f 2>"$work/share.log" &
  share_pid=$!
  for _ in $(seq 100); do
    if mountpoint -q "$work/mounted/photos"; then return 0; fi
    if ! kill -0 "$share_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  cat "$work/share.log" >&2
  skip "the share cannot be mounted here (FUSE refused)"
}

# A small tree: the camera samples at the top and in a subfolder, and a file that is no JPEG.
mkdir -p "$work/plain/photos/sub"
cp "$samples"/*.jpg "$work/plain/photos/"
cp "$samples"/*.jpg "$work/plain/photos/sub/"
echo "not a photograph" >"$work/plain/photos/sub/broken.jpg"
touch -d '2024-05-06 07:08:09' "$work/plain/photos"/*.jpg "$work/plain/photos/sub"/*.jpg

run() {
  "$batch" --recursive --report "$2.report" --output "$2" "$1"
}

mount_share 1000
run "$work/plain/photos" "$work/plain.csv" 2>"$work/plain.err"
run "$work/mounted/photos" "$work/share.csv" 2>"$work/share.err"
cmp -s "$work/plain.csv" "$work/share.csv" || {
  fail "the lines read through the share differ from those read from the folder:"
  diff <(iconv -f SHIFT_JIS -t UTF-8 "$work/plain.csv") <(iconv -f SHIFT_JIS -t UTF-8 "$work/share.csv") >&2 || true
}
[ "$(wc -l <"$work/plain.csv")" -gt 8 ] || fail "the folder gave too few lines: $(wc -l <"$work/plain.csv")"
# The report names each file by its path, which differs by the mount's folder alone.
sed "s|$work/mounted/|$work/plain/|" "$work/share.csv.report" | cmp -s - "$work/plain.csv.report" ||
  fail "the files without a line differ through the share"
unmount

# The share goes away during a run, once it reads photographs: killed as soon as velto-batch
# holds one of them open, so that neither a fast nor a slow machine finishes or is still
# gathering by then. Enough photographs in a few folders that the reading lasts.
for folder in $(seq 4); do
  mkdir -p "$work/plain/photos/copies$folder"
  for copy in $(seq 10); do
    for photo in "$samples"/*.jpg; do
      cp "$photo" "$work/plain/photos/copies$folder/$copy-$(basename "$photo")"
    done
  done
done
# Whether the process runs (an ended one waits, a zombie, until it is waited for).
running() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]
}
holds_a_photograph_open() {
  [ -n "$(find "/proc/$1/fd" -lname "$work/mounted/photos/*.jpg" -print -quit 2>/dev/null)" ]
}
kill_share_once_reading() {
  for _ in $(seq 6000); do
    if holds_a_photograph_open "$1"; then
      kill -9 "$share_pid"
      return
    fi
    running "$1" || return 0
    sleep 0.01
  done
}
for keep_going in "" --keep-going; do
  mount_share 5000
  # shellcheck disable=SC2086  # no option is one word less
  "$batch" --recursive $keep_going --report "$work/gone.report" --output "$work/gone.csv" \
    "$work/mounted/photos" 2>"$work/gone.err" >/dev/null &
  batch_pid=$!
  kill_share_once_reading "$batch_pid"
  # A run that has not ended a minute later hangs.
  for _ in $(seq 600); do
    running "$batch_pid" || break
    sleep 0.1
  done
  hung=false
  if running "$batch_pid"; then
    hung=true
    kill -9 "$batch_pid"
  fi
  status=0
  wait "$batch_pid" || status=$?
  what="the share went away${keep_going:+ with $keep_going}"
  if $hung; then
    fail "$what: the run did not end within 60 s"
  elif [ -z "$keep_going" ]; then
    [ "$status" -eq 2 ] || fail "$what: exit status $status, not 2"
    grep -q "は開けません（\(通信端点が接続されていません\|ソフトウェアが接続を中断しました\)）" "$work/gone.err" ||
      fail "$what: no file named with the share's reason: $(cat "$work/gone.err")"
    [ ! -e "$work/gone.csv" ] || fail "$what: a failed run wrote results"
  else
    # 1 where no photograph was read before the share went away, as for any run without a line.
    case $status in 0 | 1) ;; *) fail "$what: exit status $status, not 0 or 1: $(cat "$work/gone.err")" ;; esac
    grep -q "開けないファイルが[0-9]*件ありました。" "$work/gone.err" ||
      fail "$what: the closing message counts no file that cannot be opened: $(cat "$work/gone.err")"
    grep -q "\(通信端点が接続されていません\|ソフトウェアが接続を中断しました\)" "$work/gone.report" ||
      fail "$what: the report names no file with the share's reason"
  fi
  share_pid=  # killed
  unmount
  rm -f "$work/gone.csv" "$work/gone.report"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) over the share failed" >&2
  exit 1
fi
echo "through the share: the same lines and report as from the folder; a share gone mid-run ends the run with its reason"
