#!/usr/bin/env bash
# Start-up time of the editor: from exec to its main window shown with a
# 12-megapixel picture open, on a private Xvfb display (run it through
# tests/e2e/with-xvfb.sh). Prints each run and the median in milliseconds.
#   with-xvfb.sh bench/startup.sh build/bin/quillet build/bin/quillet-cli [RUNS]
set -euo pipefail
quillet=$1 cli=$2 runs=${3:-10}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A 4000 x 3000 photo-like JPEG: the sample picture stretched.
"$cli" convert "$(dirname "$0")/../resources/media/Sample.jpg" "$tmp/small.png" >/dev/null
convert "$tmp/small.png" -resize 4000x3000! -quality 90 "$tmp/big.jpg"
times=()
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  "$quillet" "$tmp/big.jpg" & pid=$!
  # Polled here: xdotool's own --sync waits half a second between looks.
  until xdotool search --onlyvisible --name 'big.jpg' >/dev/null 2>&1; do sleep 0.005; done
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
printf 'run %s ms\n' "${times[@]}"
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median", a[int((NR+1)/2)], "ms"}'
