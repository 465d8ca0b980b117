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
. bench/lib-tools.sh
start_bench "${1:-build}" bench_geometry
make_picture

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
    ours=$(ours_ms "$work/ours.json" "$2")
    vips=$(minus "$(mean_ms "$work/vips.json" 1)" "$(mean_ms "$work/vips.json" 0)")
    magick=$(minus "$(mean_ms "$work/magick.json" 1)" "$(mean_ms "$work/magick.json" 0)")
    printf '%-12s %10.1f %10.1f %10.1f %9.2f %9.2f\n' "$1" "$ours" "$vips" "$magick" \
        "$(python3 -c "print($vips / $ours)")" "$(python3 -c "print($magick / $ours)")"
}
run "turn 90" BM_QuarterTurn "rot $work/photo.v $work/out.v d90" "-rotate 90"
run "rotate 45" BM_Rotate45 "rotate $work/photo.v $work/out.v 45" "-background none -rotate 45"
run "perspective" BM_Perspective "affine $work/photo.v $work/out.v '1 0 0.25 1'" \
    "-virtual-pixel transparent -distort Perspective '0,0 0,0 4000,0 4000,750 4000,3000 4000,2250 0,3000 0,3000'"
run "resize 50%" BM_ResizeHalf "resize $work/photo.v $work/out.v 0.5" "-resize 50%"
