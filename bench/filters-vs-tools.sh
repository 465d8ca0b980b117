#!/usr/bin/env bash
# Our effect filters against the nearest operations of vips and ImageMagick,
# side by side on one 12-megapixel RGBA picture (bench/lib-tools.sh):
#   soften r=11     our running-sum window mean (23 x 23) against a 23 x 23
#                   box: `vips conv` with the box mask, `vips convsep` and the
#                   approximate `convasep` with its row, and ImageMagick's
#                   separable convolution with a 23 x 1 and a 1 x 23 box
#                   (its `-statistic Mean` takes minutes);
#   sharpen         our 3 x 3 kernel against `vips sharpen` (unsharp mask),
#                   `vips conv` with the same 3 x 3 kernel, `-sharpen 0x1`;
#   grayscale       against `vips colourspace b-w` and `-grayscale Rec601Luma`;
#   invert          against `vips invert` and `-negate`;
#   brightness/contrast   against `vips linear --uchar` and `-brightness-contrast`.
# Only the filter is timed: ours in process (Google Benchmark, picture read
# once before timing); vips on native .v files less the time of `vips copy`;
# ImageMagick from its .mpc cache to null: less the same command without the
# filter. Tool times are hyperfine means. All use every core.
#
# Usage: bench/filters-vs-tools.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib-tools.sh
start_bench "${1:-build}"
make_picture

# vips masks: width height scale offset, then the rows.
python3 -c 'print("23 23 529 0"); [print(" ".join(["1"] * 23)) for _ in range(23)]' > "$work/box.mat"
python3 -c 'print("23 1 23 0"); print(" ".join(["1"] * 23))' > "$work/box-row.mat"
printf '3 3 16 0\n-1 -2 -1\n-2 28 -2\n-1 -2 -1\n' > "$work/sharpen.mat"

in="$work/photo.v" out="$work/out.v" mpc="$work/photo.mpc"
# filter NAME BENCHMARK "VIPS COMMAND"... -- "MAGICK OPTIONS"...
filter() {
    local name=$1 ours_name=$2; shift 2
    local vips_cmds=() magick_cmds=()
    while [[ $1 != -- ]]; do vips_cmds+=("vips $1"); shift; done
    shift
    for options in "$@"; do magick_cmds+=("convert $mpc $options null:"); done
    echo "timing $name..." >&2
    QUILLET_BENCH_PICTURE="$work/photo.png" "$bench" --benchmark_filter="^$ours_name\$" \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json > "$work/ours.json"
    hyperfine --style none --warmup 1 --runs 5 --export-json "$work/vips.json" \
        "vips copy $in $out" "${vips_cmds[@]}" > /dev/null
    hyperfine --style none --warmup 1 --runs 3 --export-json "$work/magick.json" \
        "convert $mpc null:" "${magick_cmds[@]}" > /dev/null
    local line
    line=$(printf '%-20s %9.1f ' "$name" "$(ours_ms "$work/ours.json" "$ours_name")")
    for i in $(seq 1 ${#vips_cmds[@]}); do
        line+=$(printf ' vips %s %.1f' "$(echo "${vips_cmds[$((i - 1))]}" | cut -d' ' -f2)" \
                "$(minus "$(mean_ms "$work/vips.json" "$i")" "$(mean_ms "$work/vips.json" 0)")")
    done
    # For filters that cost no more than reading and writing the picture
    # the difference says little: the copy's own time shows the scale.
    line+=$(printf ' (vips copy %.1f)' "$(mean_ms "$work/vips.json" 0)")
    for i in $(seq 1 ${#magick_cmds[@]}); do
        line+=$(printf ' | magick %.1f' "$(minus "$(mean_ms "$work/magick.json" "$i")" "$(mean_ms "$work/magick.json" 0)")")
    done
    echo "$line"
}

echo "filter               ours ms   others (ms, filter only)"
filter "soften r=11" BM_Soften/11/real_time \
    "conv $in $out $work/box.mat --precision integer" "convsep $in $out $work/box-row.mat --precision integer" \
    "convasep $in $out $work/box-row.mat" -- "-define convolve:scale='!' -morphology Convolve 'Rectangle:23x1;Rectangle:1x23'"
filter "sharpen" BM_Sharpen/real_time \
    "sharpen $in $out" "conv $in $out $work/sharpen.mat --precision integer" -- "-sharpen 0x1"
filter "grayscale" BM_Grayscale/real_time "colourspace $in $out b-w" -- "-grayscale Rec601Luma"
filter "invert" BM_Invert/real_time "invert $in $out" -- "-negate"
filter "brightness/contrast" BM_BrightnessContrast/real_time \
    "linear $in $out 1.2 5 --uchar" -- "-brightness-contrast 20x20"
