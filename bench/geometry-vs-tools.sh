#!/usr/bin/env bash
# Our picture geometry against vips and ImageMagick, side by side on one
# 12-megapixel RGBA picture (4000 x 3000, noise with transparent patches,
# as bench/blur-vs-tools.sh makes it): a quarter turn, a free turn by 45
# degrees, a perspective map (the right edge narrowed to its middle half)
# and a 50 % resize. Ours weighs colour by alpha wherever a neighbour is
# not opaque; vips and ImageMagick here do not, which is less work.
#
# Only the operation is timed, never file decoding or encoding:
# - ours: bench_geometry's in-process timing (Google Benchmark) on the same
#   picture, read once before timing;
# - vips: native .v files in and out (memory-mapped, no codec); the time of
#   `vips copy` on the same files is subtracted. vips has no projective map:
#   its row is `vips affine` with a shear of the same output size, the
#   nearest operation it has;
# - ImageMagick: an .mpc file in (its memory-mapped native cache) and
#   `null:` out; the time of the same command without the operation is
#   subtracted.
# Tool times are hyperfine means. All three use every core.
#
# Usage: bench/geometry-vs-tools.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench="$build/bin/bench_geometry"
for tool in vips convert hyperfine python3; do
    command -v "$tool" > /dev/null || { echo "needs $tool" >&2; exit 1; }
done
[[ -x "$bench" ]] || { echo "build bench_geometry first ($bench)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "making the picture..." >&2
for band in 0 1 2; do
    vips gaussnoise "$work/n$band.v" 4000 3000 --mean 128 --sigma 50
done
# Alpha: opaque, with a grid of transparent squares (a photo with cut-outs).
vips xyz "$work/xy.v" 4000 3000
vips extract_band "$work/xy.v" "$work/x.v" 0
vips extract_band "$work/xy.v" "$work/y.v" 1
vips boolean_const "$work/x.v" "$work/xm.v" and 64
vips boolean_const "$work/y.v" "$work/ym.v" and 64
vips boolean "$work/xm.v" "$work/ym.v" "$work/hole.v" and
vips relational_const "$work/hole.v" "$work/alpha.v" equal 0
vips bandjoin "$work/n0.v $work/n1.v $work/n2.v $work/alpha.v" "$work/rgba.v"
vips cast "$work/rgba.v" "$work/photo.v" uchar
vips copy "$work/photo.v" "$work/photo.png"
convert "$work/photo.png" "$work/photo.mpc"

mean_ms() { # hyperfine json file, command index
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["mean"] * 1000)' "$1" "$2"
}
ours_ms() { # benchmark name
    python3 -c '
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"].startswith(sys.argv[2]) and b.get("aggregate_name") == "mean":
        print(b["real_time"])' "$work/ours.json" "$1"
}

printf '%-12s %10s %10s %10s %9s %9s\n' operation "ours ms" "vips ms" "magick ms" "vips/ours" "magick/ours"
run() { # label, benchmark name, vips arguments, ImageMagick arguments
    echo "timing $1..." >&2
    # One operation at a time, all three tools in a row, so that they meet
    # the same load on the machine.
    QUILLET_BENCH_PICTURE="$work/photo.png" "$bench" --benchmark_filter="^$2/" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=json > "$work/ours.json"
    hyperfine --style none --warmup 1 --runs 5 --export-json "$work/vips.json" \
        "vips copy $work/photo.v $work/out.v" "vips $3" > /dev/null 2>> "$work/hyperfine.log"
    hyperfine --style none --warmup 1 --runs 3 --export-json "$work/magick.json" \
        "convert $work/photo.mpc null:" "convert $work/photo.mpc $4 null:" > /dev/null 2>> "$work/hyperfine.log"
    local ours vips magick
    ours=$(ours_ms "$2")
    vips=$(python3 -c "print($(mean_ms "$work/vips.json" 1) - $(mean_ms "$work/vips.json" 0))")
    magick=$(python3 -c "print($(mean_ms "$work/magick.json" 1) - $(mean_ms "$work/magick.json" 0))")
    printf '%-12s %10.1f %10.1f %10.1f %9.2f %9.2f\n' "$1" "$ours" "$vips" "$magick" \
        "$(python3 -c "print($vips / $ours)")" "$(python3 -c "print($magick / $ours)")"
}
run "turn 90" BM_QuarterTurn "rot $work/photo.v $work/out.v d90" "-rotate 90"
run "rotate 45" BM_Rotate45 "rotate $work/photo.v $work/out.v 45" "-background none -rotate 45"
run "perspective" BM_Perspective "affine $work/photo.v $work/out.v '1 0 0.25 1'" \
    "-virtual-pixel transparent -distort Perspective '0,0 0,0 4000,0 4000,750 4000,3000 4000,2250 0,3000 0,3000'"
run "resize 50%" BM_ResizeHalf "resize $work/photo.v $work/out.v 0.5" "-resize 50%"
