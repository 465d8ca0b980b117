#!/usr/bin/env bash
# Peak resident memory of the largest picture the program opens (6000 x
# 5000, 30 megapixels: one picture is 114 MiB) with a history of 50 steps,
# all undone again; fails when a peak exceeds its bound.
#   bench/undo-memory.sh build/bin/bench_undo_memory
# Object steps share the picture with the step before, so their history
# costs next to nothing: the peak stays within BASE pictures. A step that
# changes the pixels keeps a picture of its own (the history is bounded only
# by the free memory the program leaves: it gives up old steps when less
# than 360 MiB are free), so 50 such steps stay within BASE + 50 pictures.
# The pixel run needs about 6 GiB and is skipped with a note when less
# than 8 GiB are available.
set -euo pipefail
bench=$1
picture_mib=114
base=4 # the picture, its original, the composed view and a working copy
export QT_QPA_PLATFORM=offscreen

# run KIND BOUND-IN-PICTURES: prints the figures and checks the peak.
run() {
  local out peak bound=$(( $2 * picture_mib ))
  out=$("$bench" "$1" 50)
  echo "$out"
  peak=$(sed -n 's/^peak at the end: \([0-9]*\) MiB/\1/p' <<<"$out")
  if [ "$peak" -gt "$bound" ]; then
    echo "$1: peak $peak MiB is above the bound of $bound MiB" >&2
    return 1
  fi
  echo "$1: peak $peak MiB within the bound of $bound MiB"
}

run objects "$base"
available=$(awk '/^MemAvailable/ {print int($2 / 1024)}' /proc/meminfo)
if [ "$available" -ge 8192 ]; then
  run pixels $(( base + 50 ))
else
  echo "pixels: skipped, $available MiB available (8192 needed)"
fi
