#!/usr/bin/env bash
# Renders the program's icon into the PNG sizes of the hicolor theme; run it
# after a change to the SVG and commit the PNGs (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" com.torvane.Quillet.svg -o "com.torvane.Quillet-$size.png"
done
