#!/usr/bin/env bash
# PNG output against vips' defaults, in one hyperfine run with interleaved
# commands: a 12-megapixel photo (JPEG -> PNG), a 1920 x 1080 screenshot
# (PNG -> PNG) and a 24-megapixel JPEG thumbnailed to 1500 pixels (against
# vipsthumbnail). Prints time ratios and file sizes. With BEFORE, an older
# quillet-cli runs beside, for before/after figures from the same run.
# Usage: bench/png-vs-vips.sh [quillet-cli] [BEFORE]   (default: build/bin/quillet-cli)
set -euo pipefail
cli=$(realpath "${1:-build/bin/quillet-cli}")
before=${2:+$(realpath "$2")}
for tool in hyperfine vips vipsthumbnail convert python3; do
  command -v "$tool" >/dev/null || { echo "png-vs-vips: $tool is missing" >&2; exit 1; }
done
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

# Photo: noise over a gradient, so the JPEG carries photo-like detail.
convert -size 4000x3000 gradient:navy-orange -attenuate 0.4 +noise Gaussian -quality 90 "$tmp/photo.jpg"
convert -size 6000x4000 gradient:navy-orange -attenuate 0.4 +noise Gaussian -quality 90 "$tmp/big.jpg"
# Screenshot: flat panels, a title bar, anti-aliased text in several
# colours and a small photo.
text=$(python3 -c 'print("\n".join("%3d  The quick brown fox jumps over the lazy dog; settings, files and pictures." % i for i in range(60)))')
convert -size 1920x1080 xc:'#f3f3f3' \
  -fill '#2b5797' -draw 'rectangle 0,0 1919,40' -fill '#ffffff' -draw 'rectangle 260,60 1880,1040' \
  -fill '#e1e1e1' -draw 'rectangle 0,41 240,1079' \
  \( -size 600x400 gradient:gold-firebrick -attenuate 0.2 +noise Gaussian \) -geometry +1240+120 -composite \
  -font DejaVu-Sans -pointsize 13 -fill '#222222' -annotate +280+80 "$text" \
  -fill '#c0392b' -annotate +20+80 "$(printf 'Menu item %d\n' $(seq 1 40))" \
  -fill '#ffffff' -pointsize 16 -annotate +12+28 'Window title - picture.png' "$tmp/shot.png"

runs=(-n "quillet photo" "'$cli' convert '$tmp/photo.jpg' '$tmp/q-photo.png'"
      -n "vips photo" "vips copy '$tmp/photo.jpg' '$tmp/v-photo.png'"
      -n "quillet shot" "'$cli' convert '$tmp/shot.png' '$tmp/q-shot.png'"
      -n "vips shot" "vips copy '$tmp/shot.png' '$tmp/v-shot.png'"
      -n "quillet thumb" "'$cli' thumb '$tmp/big.jpg' '$tmp/q-thumb.png' 1500 1500"
      -n "vipsthumbnail" "vipsthumbnail '$tmp/big.jpg' -s 1500 -o '$tmp/v-thumb.png'")
if [ -n "$before" ]; then
  runs+=(-n "before photo" "'$before' convert '$tmp/photo.jpg' '$tmp/b-photo.png'"
         -n "before shot" "'$before' convert '$tmp/shot.png' '$tmp/b-shot.png'"
         -n "before thumb" "'$before' thumb '$tmp/big.jpg' '$tmp/b-thumb.png' 1500 1500")
fi
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
hyperfine --style basic --warmup 1 --runs "${RUNS:-10}" --export-json "$tmp/r.json" "${runs[@]}" >/dev/null
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$tmp" <<'PY'
import json, os, sys
tmp = sys.argv[1]
r = {x["command"]: x for x in json.load(open(f"{tmp}/r.json"))["results"]}
med = lambda n: r[n]["median"]
size = lambda f: os.path.getsize(f"{tmp}/{f}")
rows = [("photo", "quillet photo", "vips photo"), ("shot", "quillet shot", "vips shot"),
        ("thumb", "quillet thumb", "vipsthumbnail")]
print(f"{'case':6} {'ours ms':>8} {'peer ms':>8} {'ratio':>6} {'ours KiB':>9} {'peer KiB':>9} {'size':>6}")
for case, ours, peer in rows:
    so, sp = size(f"q-{case}.png"), size(f"v-{case}.png")
    print(f"{case:6} {med(ours)*1e3:8.0f} {med(peer)*1e3:8.0f} {med(ours)/med(peer):6.2f} {so/1024:9.0f} {sp/1024:9.0f} {so/sp:6.2f}")
    b = f"before {case}"
    if b in r:
        print(f"{'  before':8} {med(b)*1e3:6.0f} ms, ratio {med(b)/med(peer):.2f}, {size(f'b-{case}.png')/1024:.0f} KiB")
PY
