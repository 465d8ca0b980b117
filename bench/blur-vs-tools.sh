#!/usr/bin/env bash
# Our exponential blur against `vips gaussblur` and ImageMagick's `-blur`,
# side by side on one 12-megapixel RGBA picture (4000 x 3000, noise with
# transparent patches) at radius 3, 20 and 80. Our radius is twice the
# standard deviation, so the tools get sigma = radius / 2: the same blur.
#
# Only the blur is timed, never file decoding or encoding:
# - ours: bench_raster's in-process timing (Google Benchmark) on the same
#   picture, read once before timing;
# - vips: native .v files in and out (memory-mapped, no codec); the time of
#   `vips copy` on the same files is measured and subtracted. vips cuts its
#   kernel where it falls below 20% of its peak by default (--min-ampl 0.2),
#   a much rougher Gaussian than ours; the "vips 1%" column carries it to 1%
#   (about three sigmas) for a like-for-like figure;
# - ImageMagick: an .mpc file in (its memory-mapped native cache) and
#   `null:` out; the time of the same command without -blur is subtracted.
# Tool times are hyperfine means. All three use every core.
#
# Usage: bench/blur-vs-tools.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench="$build/bin/bench_raster"
. bench/tools-lib.sh
need_tools

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_photo "$work"

printf '%-7s %-6s %10s %10s %12s %12s\n' radius sigma "ours ms" "vips ms" "vips 1% ms" "magick ms"
for radius in 3 20 80; do
    sigma=$(python3 -c "print($radius / 2)")
    # One radius at a time, all three tools in a row, so that they meet the
    # same load on the machine.
    echo "timing radius $radius (sigma $sigma)..." >&2
    QUILLET_BENCH_PICTURE="$work/photo.png" "$bench" --benchmark_filter="BM_ExponentialBlur/$radius/" \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json \
        > "$work/ours.json"
    hyperfine --style none --warmup 1 --runs 5 --export-json "$work/vips.json" \
        "vips copy $work/photo.v $work/out.v" \
        "vips gaussblur $work/photo.v $work/out.v $sigma" \
        "vips gaussblur $work/photo.v $work/out.v $sigma --min-ampl 0.01" > /dev/null 2>> "$work/hyperfine.log"
    hyperfine --style none --warmup 1 --runs 3 --export-json "$work/magick.json" \
        "convert $work/photo.mpc null:" \
        "convert $work/photo.mpc -blur 0x$sigma null:" > /dev/null 2>> "$work/hyperfine.log"
    ours=$(python3 -c '
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"].startswith("BM_ExponentialBlur/" + sys.argv[2] + "/") and b["aggregate_name"] == "mean":
        print(b["real_time"])' "$work/ours.json" "$radius")
    vips=$(python3 -c "print($(mean_ms "$work/vips.json" 1) - $(mean_ms "$work/vips.json" 0))")
    vips1=$(python3 -c "print($(mean_ms "$work/vips.json" 2) - $(mean_ms "$work/vips.json" 0))")
    magick=$(python3 -c "print($(mean_ms "$work/magick.json" 1) - $(mean_ms "$work/magick.json" 0))")
    printf '%-7s %-6s %10.1f %10.1f %12.1f %12.1f\n' "$radius" "$sigma" "$ours" "$vips" "$vips1" "$magick"
done
