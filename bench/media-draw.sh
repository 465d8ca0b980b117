#!/usr/bin/env bash
# Time of the media build step: drawing and packing every package, as the
# build runs it (cmake/QuilletMediaStep.cmake), with hyperfine.
#   bench/media-draw.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd) runs=${2:-5}
src=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
steps=()
for spec in effects:Effects patterns:Pattern brushes:Brush shadows:Shadow reflections:Reflection; do
  kind=${spec%%:*} name=${spec#*:}
  steps+=("cmake -DKIND=$kind -DSOURCE=$src/resources/media/$name -DCLI=$build/bin/quillet-cli \
-DDRAW=$build/resources/media/draw/quillet-media-draw -DDRAW_NAME=$kind -DSTAGE=$tmp/$name \
-DOUT=$tmp/$name.dat -P $src/cmake/QuilletMediaStep.cmake")
done
hyperfine --runs "$runs" --warmup 1 -N "${steps[@]}" 2>&1 | grep -v XDG_RUNTIME_DIR
