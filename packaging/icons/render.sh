#!/usr/bin/env bash
# Renders the icon's PNG sizes from velto.svg. Run it after changing the drawing and commit the
# PNGs with it, so that building needs no SVG renderer. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" velto.svg --output "velto-$size.png"
done
