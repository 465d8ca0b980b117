#!/usr/bin/env bash
# Configures (once) and builds Quillet into build/ (Release unless BUILD_TYPE says otherwise).
# QUILLET_BUILD_BENCH=ON builds the benchmarks (bench/) too; OFF leaves them out again.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
if [ ! -f "$build_dir/build.ninja" ] || [ -n "${QUILLET_BUILD_BENCH:-}" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
    ${QUILLET_BUILD_BENCH:+-DQUILLET_BUILD_BENCH="$QUILLET_BUILD_BENCH"} >/dev/null
fi
cmake --build "$build_dir" -- -j"$(nproc)"
