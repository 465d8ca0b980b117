#!/usr/bin/env bash
# Thumbnails of many photos in one call: quillet-cli thumb with --out
# against one vipsthumbnail call over the same files, in one hyperfine run;
# with LOOP=1 also a shell loop of single quillet-cli calls (the way before
# batches), for reference.
# Usage: bench/batch-thumbs-vs-vips.sh [quillet-cli] [COUNT] [SIZE]
#        (defaults: build/bin/quillet-cli, 200 photos, 256 pixels)
set -euo pipefail
cli=$(realpath "${1:-build/bin/quillet-cli}")
count=${2:-200} size=${3:-256}
for tool in hyperfine vipsthumbnail convert; do
  command -v "$tool" >/dev/null || { echo "batch-thumbs-vs-vips: $tool is missing" >&2; exit 1; }
done
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/in" "$tmp/q" "$tmp/v" "$tmp/l"
# 12-megapixel photo-like JPEGs, each a little different so no cache of
# decoded pictures could help.
convert -size 4000x3000 gradient:navy-orange -attenuate 0.4 +noise Gaussian -quality 90 "$tmp/base.jpg"
for i in $(seq -w 1 "$count"); do
  cp "$tmp/base.jpg" "$tmp/in/p$i.jpg"
done
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
runs=(-n "quillet-cli thumb --out" "'$cli' thumb $tmp/in/*.jpg --out '$tmp/q' $size $size"
      -n "vipsthumbnail" "vipsthumbnail $tmp/in/*.jpg -s $size -o '$tmp/v/%s.png'")
[ -z "${LOOP:-}" ] || runs+=(-n "quillet-cli thumb loop"
  "for f in $tmp/in/*.jpg; do '$cli' thumb \"\$f\" '$tmp/l/'\$(basename \"\$f\" .jpg).png $size $size; done")
hyperfine --style basic --warmup "${WARMUP:-1}" --runs "${RUNS:-5}" "${runs[@]}"
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
ls "$tmp/q" | wc -l | sed 's/^/quillet outputs: /'
ls "$tmp/v" | wc -l | sed 's/^/vips outputs: /'
