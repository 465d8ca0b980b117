#!/usr/bin/env bash
# Clicking a polygon corner by corner, ending it with a double click, and a
# pencil stroke: after Ctrl+S the command line lists both kinds and draws them.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
make_shot

start
click_tool 100 113       # polygon (the left part of the button; its arrow opens the styles)
for corner in "400 300" "600 320" "550 500"; do
  xdotool mousemove --sync $corner click 1
  sleep 0.2
done
xdotool mousemove --sync 380 480
xdotool click --repeat 2 --delay 80 1
sleep 0.3
click_tool 100 144       # polyline
drag 700 500 900 560
xdotool key --clearmodifiers ctrl+s
sleep 1
quit

info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^polygon' <<<"$info" || fail "no polygon in the document"
grep -q '^lines' <<<"$info" || fail "no pencil stroke in the document"
"$cli" render "$tmp/shot.png" "$tmp/drawn.png" >/dev/null || fail "render refused the picture with its polygon and stroke"
[ -s "$tmp/drawn.png" ] || fail "render wrote nothing"
