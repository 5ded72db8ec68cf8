#!/usr/bin/env bash
# Takes the screenshots of docs/images/ as a person sees the program: the desktop program in a
# real X server (Xvfb) with a window manager, at the given resolution, driven with the mouse
# and the keyboard (xdotool). The home folder is a temporary one holding the sample
# photographs in a folder named 写真.
#
#   scripts/screenshots.sh [DPI]        120 by default; writes docs/images/*-DPI.png
set -euo pipefail
cd "$(dirname "$0")/.."
dpi=${1:-120}
out=docs/images

scripts/install-deps.sh xvfb xauth openbox xdotool imagemagick x11-utils x11-xserver-utils
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target velto

work=$(mktemp -d)
display=:$((100 + RANDOM % 100))
cleanup() {
  kill "${app_pid:-}" "${wm_pid:-}" "${x_pid:-}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/home/写真/2008年"
cp tests/samples/*.jpg "$work/home/写真/"
mv "$work/home/写真/DSCN0010.jpg" "$work/home/写真/2008年/"

Xvfb "$display" -screen 0 1600x1200x24 -dpi "$dpi" >/dev/null 2>&1 &
x_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1
# After the window manager has started, which sets the resources anew.
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge

HOME=$work/home TZ=JST-9 build/app/velto >/dev/null 2>&1 &
app_pid=$!
main=$(xdotool search --sync --name '標題・撮影日時のヴェルト' | head -n 1)
sleep 1

# The window's inside, and a click at a place given in the window's design pixels (120 dpi).
origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }
click_at() {
  read -r x y < <(origin "$main")
  xdotool mousemove $((x + $1 * dpi / 120)) $((y + $2 * dpi / 120)) click 1
  sleep 1
}
shot() { # window name, file
  local id
  id=$(xdotool search --sync --name "$1" | tail -n 1)
  sleep 0.5
  import -window "$id" -frame "$out/$2-$dpi.png"
}

click_at 240 38          # the home node, at the top of the folder tree
xdotool key Down         # its first folder, 写真
sleep 1
shot '標題・撮影日時のヴェルト' main-window

click_at 138 297         # 設定
shot '抽出項目の選択' column-dialog
xdotool key Escape
sleep 0.5

click_at 255 297         # 下位フォルダも対象とする
click_at 312 328         # Ｏ  Ｋ
shot 'ヴェルト' run-message
xdotool key Return
sleep 1
shot '抽出結果' results-window
echo "screenshots at $dpi dpi in $out/"
