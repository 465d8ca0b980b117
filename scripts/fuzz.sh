#!/usr/bin/env bash
# scripts/fuzz.sh TARGET SECONDS [LIBFUZZER-OPTIONS...]
# A long libFuzzer run of one reader's fuzz target (fuzz_document_reader,
# fuzz_table_file, ...; "list" names them) with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz/ (clang, QUILLET_FUZZ=ON).
# The seeds are made by the program; the growing corpus is kept in
# build-fuzz/fuzz/TARGET/corpus, and an input that crashes is written to
# build-fuzz/fuzz/TARGET/findings/. Keep what it finds as a regression case
# in tests/fuzz/regressions/TARGET/ once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=$(sed -n 's/^quillet_fuzz_target(\(fuzz_[a-z_]*\) .*/\1/p' tests/fuzz/CMakeLists.txt)
if [ "${1:-}" = list ]; then echo "$targets"; exit 0; fi
if [ $# -lt 2 ] || ! grep -qx "$1" <<<"$targets" || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 TARGET SECONDS [LIBFUZZER-OPTIONS...]   (targets: $0 list)" >&2
  exit 2
fi
target=$1 seconds=$2
shift 2

if ! command -v clang++ >/dev/null 2>&1; then
  SUDO=; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq clang
fi

build=build-fuzz
if [ ! -f "$build/build.ninja" ]; then
  launcher=(); command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DCMAKE_CXX_COMPILER=clang++ \
    -DQUILLET_FUZZ=ON -DQUILLET_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
fi
maker=$(sed -n "s/^quillet_fuzz_target($target [^ ]* \([a-z_]*\) .*/\1/p" tests/fuzz/CMakeLists.txt)
cmake --build "$build" --target "$target" "$maker" -- -j"${JOBS:-2}"

work=$build/fuzz/$target
mkdir -p "$work/corpus" "$work/findings"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=suppressions=$PWD/tests/fuzz/lsan.supp UBSAN_OPTIONS=print_stacktrace=1
"$build/bin/$maker" "$work/seeds"
corpora=("$work/corpus" "$work/seeds")
[ -d "tests/fuzz/regressions/$target" ] && corpora+=("tests/fuzz/regressions/$target")
"$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 -dict=tests/fuzz/table-cells.dict \
  -artifact_prefix="$work/findings/" "$@" "${corpora[@]}"
