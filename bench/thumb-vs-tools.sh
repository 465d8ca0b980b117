#!/usr/bin/env bash
# A 24-megapixel JPEG thumbnailed to 1500 pixels wide, written as PNG:
# quillet-cli thumb (its fast path decodes the JPEG at 1/4 scale) beside
# vips thumbnail and ImageMagick -resize, in one hyperfine run. The exact
# path (whole decode, then box resampling) runs too, for reference.
# Usage: bench/thumb-vs-tools.sh [quillet-cli]   (default: build/bin/quillet-cli)
set -euo pipefail
cli=$(realpath "${1:-build/bin/quillet-cli}")
for tool in hyperfine vips convert; do
  command -v "$tool" >/dev/null || { echo "thumb-vs-tools: $tool is missing" >&2; exit 1; }
done
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

# Noise over a gradient, so the JPEG carries photo-like detail.
convert -size 6000x4000 gradient:navy-orange -attenuate 0.4 +noise Gaussian -quality 90 "$tmp/in.jpg"
identify -format 'input: %wx%h JPEG, %b\n' "$tmp/in.jpg"

hyperfine --warmup 2 --runs 15 \
  -n "quillet-cli thumb" "'$cli' thumb '$tmp/in.jpg' '$tmp/q.png' 1500 1500" \
  -n "quillet-cli thumb --exact" "'$cli' thumb '$tmp/in.jpg' '$tmp/qe.png' 1500 1500 --exact" \
  -n "vips thumbnail" "vips thumbnail '$tmp/in.jpg' '$tmp/v.png' 1500" \
  -n "ImageMagick convert -resize" "convert '$tmp/in.jpg' -resize 1500x '$tmp/m.png'"
identify -format '%f: %wx%h\n' "$tmp/q.png" "$tmp/qe.png" "$tmp/v.png" "$tmp/m.png"
