#!/usr/bin/env bash
# A second start brings the running editor to the front, creates no window
# of its own and ends.
set -euo pipefail
quillet=$1
title='Torvane Quillet Free'
"$quillet" & first=$!
trap 'kill $first 2>/dev/null || true' EXIT
win=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n1)

xdotool windowminimize --sync "$win"
if xdotool search --onlyvisible --name "$title" >/dev/null; then
  echo "the window did not minimise"; exit 1
fi

timeout 20 "$quillet"   # must end by itself, successfully
for _ in $(seq 50); do
  xdotool search --onlyvisible --name "$title" >/dev/null && break
  sleep 0.1
done
shown=$(xdotool search --onlyvisible --name "$title" || true)
[ "$shown" = "$win" ] || { echo "expected only window $win shown, got: $shown"; exit 1; }
count=$(xdotool search --name "$title" | wc -l)
[ "$count" -eq 1 ] || { echo "expected one editor window, found $count"; exit 1; }
kill -0 "$first"
echo "second start brought window $win forward"
