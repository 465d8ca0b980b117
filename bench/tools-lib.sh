# Shared by the scripts that compare us with vips and ImageMagick; sourced
# from the project folder with "build" and "bench" set.

# Stops unless the tools and our benchmark program are there.
need_tools() {
    for tool in vips convert hyperfine python3; do
        command -v "$tool" > /dev/null || { echo "needs $tool" >&2; exit 1; }
    done
    [[ -x "$bench" ]] || { echo "build $(basename "$bench") first ($bench)" >&2; exit 1; }
}

# make_photo DIR: DIR/photo.v, .png and .mpc, a 12-megapixel RGBA picture
# (4000 x 3000): noise, opaque with a grid of transparent squares.
make_photo() {
    local work=$1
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
    vips cast "$work/rgba.v" "$work/photo.v" uchar
    vips copy "$work/photo.v" "$work/photo.png"
    convert "$work/photo.png" "$work/photo.mpc"
}

mean_ms() { # hyperfine json file, command index
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["mean"] * 1000)' "$1" "$2"
}
