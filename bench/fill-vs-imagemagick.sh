#!/usr/bin/env bash
# Our span flood fill against ImageMagick's `-floodfill`, side by side on
# the same two 12-megapixel pictures (4000 x 3000): one grey area filled
# whole at tolerance 0, and grey noise filled at tolerance 10. ImageMagick
# measures colour distance, not our per-channel test; on grey pixels a fuzz
# of 10/255 (3.92%) reaches the same neighbours.
#
# Only the fill is timed:
# - ours: bench_paint's in-process timing (Google Benchmark) on the same
#   picture, read once before timing;
# - ImageMagick: an .mpc file in (its memory-mapped native cache) and
#   `null:` out, the mean of five runs; the same command without
#   -floodfill is timed the same way and subtracted.
#
# Usage: bench/fill-vs-imagemagick.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench="$build/bin/bench_paint"
for tool in convert python3; do
    command -v "$tool" > /dev/null || { echo "needs $tool" >&2; exit 1; }
done
[[ -x "$bench" ]] || { echo "build bench_paint first ($bench)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "making the pictures..." >&2
convert -size 4000x3000 xc:'rgb(128,128,128)' -type TrueColor "$work/large.png"
convert -size 4000x3000 xc:'rgb(128,128,128)' -seed 7 -attenuate 0.1 +noise Uniform \
    -colorspace Gray -type TrueColor "$work/noisy.png"
convert "$work/large.png" "$work/large.mpc"
convert "$work/noisy.png" "$work/noisy.mpc"

mean_ms() { # command...: the mean wall time of five runs after one warm-up
    "$@" > /dev/null 2>&1
    python3 - "$@" <<'PY'
import subprocess, sys, time
runs = []
for _ in range(5):
    t = time.perf_counter()
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    runs.append(time.perf_counter() - t)
print(sum(runs) / len(runs) * 1000)
PY
}

ours_ms() { # variable picture filter
    env "$1=$2" "$bench" --benchmark_filter="$3" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=json 2> /dev/null |
        python3 -c 'import json,sys; r=[b for b in json.load(sys.stdin)["benchmarks"] if b["name"].endswith("_mean")]; print(r[0]["real_time"])'
}

printf '%-28s %10s %14s\n' picture "ours ms" "magick ms"
for kind in large noisy; do
    if [[ $kind == large ]]; then var=QUILLET_BENCH_FILL_LARGE filter=BM_FillLargeArea fuzz=0
    else var=QUILLET_BENCH_FILL_NOISY filter=BM_FillNoisyTolerance10 fuzz=3.92%; fi
    echo "timing $kind..." >&2
    ours=$(ours_ms "$var" "$work/$kind.png" "$filter")
    with=$(mean_ms convert "$work/$kind.mpc" -fuzz "$fuzz" -fill red -floodfill +1+0 'rgb(128,128,128)' null:)
    without=$(mean_ms convert "$work/$kind.mpc" null:)
    magick=$(python3 -c "print(max(0.0, $with - $without))")
    printf '%-28s %10.1f %14.1f\n' "$kind (tolerance ${fuzz})" "$ours" "$magick"
done
