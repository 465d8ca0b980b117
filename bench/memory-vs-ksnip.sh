#!/usr/bin/env bash
# Memory of a large open picture: the editor and ksnip side by side, each
# started with the same 6000 x 4000 JPEG on a private Xvfb display (run it
# through tests/e2e/with-xvfb.sh). Once the window shows and the process
# has settled (its resident size unchanged for SETTLE seconds; the picture
# may be decoded after the window shows), prints its peak (VmHWM) and
# current (VmRSS) resident size.
#   with-xvfb.sh bench/memory-vs-ksnip.sh build/bin/quillet [SETTLE]
# ksnip is skipped with a note when it is not installed
# (apt-get install -y ksnip).
set -euo pipefail
quillet=$1 settle=${2:-3}
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT
# A photo-like picture: plasma compresses like a photograph does.
convert -size 6000x4000 plasma: -quality 90 "$tmp/large.jpg"

# measure NAME WINDOW-NAME COMMAND...: starts COMMAND, waits for a visible
# window whose name contains WINDOW-NAME, lets it settle, prints the figures.
measure() {
  local name=$1 window=$2
  shift 2
  "$@" >"$tmp/$name.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  for _ in $(seq 600); do
    xdotool search --onlyvisible --pid "$pid" --name "$window" >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || { echo "$name ended before its window showed:" >&2; cat "$tmp/$name.log" >&2; return 1; }
    sleep 0.1
  done
  local last=-1 steady=0 rss
  while [ "$steady" -lt "$settle" ]; do
    sleep 1
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    if [ "$rss" -eq "$last" ]; then steady=$((steady + 1)); else steady=0 last=$rss; fi
  done
  awk -v name="$name" '/^VmHWM|^VmRSS/ {printf "%-8s %s %6d MB\n", name, $1, $2 / 1024}' "/proc/$pid/status"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

measure quillet large.jpg "$quillet" "$tmp/large.jpg"
if command -v ksnip >/dev/null; then
  # ksnip names its window after the program, not the picture.
  measure ksnip ksnip ksnip "$tmp/large.jpg"
else
  echo "ksnip  not installed (apt-get install -y ksnip)"
fi
