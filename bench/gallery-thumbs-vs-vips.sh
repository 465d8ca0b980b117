#!/usr/bin/env bash
# Gallery thumbnails of many 12-megapixel JPEGs: the seconds until the
# gallery's reader has made every thumbnail (cold: empty thumbnail cache;
# warm: a second opening reading the cache), beside vipsthumbnail making the
# same 128-pixel PNGs (what the gallery caches for its smallest grid) over
# the same files in one run.
# The pictures are made once (one noisy 4000 x 3000 JPEG copied COUNT times)
# and kept in FOLDER for later runs.
# Usage: bench/gallery-thumbs-vs-vips.sh [COUNT] [FOLDER] [build dir]
set -euo pipefail
count=${1:-1000}
pictures=${2:-${TMPDIR:-/tmp}/quillet-gallery-bench-$count}
build=$(realpath "${3:-build}")
for tool in vipsthumbnail convert; do
  command -v "$tool" >/dev/null || { echo "gallery-thumbs-vs-vips: $tool is missing" >&2; exit 1; }
done
if [ "$(ls "$pictures" 2>/dev/null | wc -l)" != "$count" ]; then
  mkdir -p "$pictures"
  convert -size 4000x3000 gradient:navy-orange -attenuate 0.4 +noise Gaussian -quality 90 "$pictures/0001.jpg"
  for i in $(seq 2 "$count"); do cp "$pictures/0001.jpg" "$pictures/$(printf %04d "$i").jpg"; done
fi
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
echo "$count pictures of 4000 x 3000 in $pictures"

echo -n "quillet cold: "; "$build/bin/bench_gallery_thumbs" "$pictures" "$tmp/cache" 2>/dev/null
echo -n "quillet warm: "; "$build/bin/bench_gallery_thumbs" "$pictures" "$tmp/cache" 2>/dev/null
mkdir "$tmp/vips"
start=$(date +%s.%N)
vipsthumbnail --size 128 -o "$tmp/vips/%s.png" "$pictures"/*.jpg
echo "vipsthumbnail --size 128 to PNG: $(echo "$(date +%s.%N) - $start" | bc) s"
