#!/usr/bin/env bash
# The editor starts and shows its main window under the program's title.
set -euo pipefail
quillet=$1
"$quillet" & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=$(timeout 20 xdotool search --sync --onlyvisible --name 'Torvane Quillet Free' | head -n1)
[ -n "$win" ] || { echo "no editor window"; exit 1; }
echo "window $win: $(xdotool getwindowname "$win")"
kill -0 "$pid" # still running
