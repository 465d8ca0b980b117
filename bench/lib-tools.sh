# Shared by the scripts that time our pixel work against vips and ImageMagick.

# start_bench BUILD [PROGRAM]: checks the tools and our benchmark program
# ($bench: PROGRAM, bench_raster unless named, in build folder BUILD) and
# makes the temporary folder $work, removed when the script ends.
start_bench() {
    bench="$1/bin/${2:-bench_raster}"
    for tool in vips convert hyperfine python3; do
        command -v "$tool" > /dev/null || { echo "needs $tool" >&2; exit 1; }
    done
    [[ -x "$bench" ]] || { echo "build $(basename "$bench") first ($bench)" >&2; exit 1; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

# make_picture: one 12-megapixel RGBA picture (4000 x 3000, noise with a
# grid of transparent squares) as $work/photo.v (vips), .png (ours) and
# .mpc (ImageMagick's memory-mapped cache).
make_picture() {
    echo "making the picture..." >&2
    for band in 0 1 2; do
        vips gaussnoise "$work/n$band.v" 4000 3000 --mean 128 --sigma 50
    done
    vips xyz "$work/xy.v" 4000 3000
    vips extract_band "$work/xy.v" "$work/x.v" 0
    vips extract_band "$work/xy.v" "$work/y.v" 1
    vips boolean_const "$work/x.v" "$work/xm.v" and 64
    vips boolean_const "$work/y.v" "$work/ym.v" and 64
    vips boolean "$work/xm.v" "$work/ym.v" "$work/hole.v" and
    vips relational_const "$work/hole.v" "$work/alpha.v" equal 0
    vips bandjoin "$work/n0.v $work/n1.v $work/n2.v $work/alpha.v" "$work/rgba.v"
    vips cast "$work/rgba.v" "$work/cast.v" uchar
    # Tagged as sRGB so that colour operations (sharpen, b-w) accept it.
    vips copy "$work/cast.v" "$work/photo.v" --interpretation srgb
    vips copy "$work/photo.v" "$work/photo.png"
    convert "$work/photo.png" "$work/photo.mpc"
}

# mean_ms JSON INDEX: the mean of hyperfine result INDEX in milliseconds.
mean_ms() {
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["mean"] * 1000)' "$1" "$2"
}

# ours_ms JSON NAME: the mean real time of Google Benchmark entry NAME.
ours_ms() {
    python3 -c '
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"].startswith(sys.argv[2]) and b.get("aggregate_name") == "mean":
        print(b["real_time"])' "$1" "$2"
}

# minus A B: A - B
minus() { python3 -c "print($1 - $2)"; }
