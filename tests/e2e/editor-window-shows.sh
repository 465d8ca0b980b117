#!/usr/bin/env bash
# The editor starts, shows its main window under the program's title, and
# on closing writes its settings and tool tables.
set -euo pipefail
quillet=$1
"$quillet" & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=$(timeout 20 xdotool search --sync --onlyvisible --name 'Torvane Quillet Free' | head -n1)
[ -n "$win" ] || { echo "no editor window"; exit 1; }
echo "window $win: $(xdotool getwindowname "$win")"
kill -0 "$pid" # still running

xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
timeout 20 tail --pid="$pid" -f /dev/null
data="$XDG_DATA_HOME/Torvane/QuilletFre"
for f in Config.db Property1.db Selection.db Gradient.db GradientObj.db; do
  [ -s "$data/$f" ] || { echo "$f was not written on closing"; exit 1; }
done
echo "closed and saved"
