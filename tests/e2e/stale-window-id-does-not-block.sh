#!/usr/bin/env bash
# The shared table may hold the id of a window that is not ours any more
# (or a damaged cell): the editor must start anyway and take the cell over.
set -euo pipefail
quillet=$1
cli=$2
share="$XDG_DATA_HOME/Torvane/Share6.db"
mkdir -p "$(dirname "$share")"
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
for stale in "$((root))" "garbage"; do
  printf '#,,,,,,,,,#QuilletFre,%s,,,,,,,,,,,,,\n' "$stale" | "$cli" table write "$share"
  "$quillet" & pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name 'Torvane Quillet Free' | head -n1)
  [ -n "$win" ] || { echo "editor did not start over stale id $stale"; exit 1; }
  for _ in $(seq 50); do
    "$cli" table dump "$share" | grep -q "QuilletFre,$win," && break
    sleep 0.1
  done
  "$cli" table dump "$share" | grep -q "QuilletFre,$win," || { echo "cell 1 not taken over"; exit 1; }
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
echo "started over stale ids"
