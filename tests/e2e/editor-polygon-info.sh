#!/usr/bin/env bash
# Clicking a polygon corner by corner, ending it with a double click, and a
# pencil stroke: after Ctrl+S the command line lists both kinds and draws them.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
make_shot

start
click_tool Polygon -6 0   # the left part of the button; its arrow opens the styles
for corner in "223 227" "423 247" "373 427"; do
  xdotool mousemove --sync $(on_picture $corner) click 1
  sleep 0.2
done
xdotool mousemove --sync $(on_picture 203 407)
xdotool click --repeat 2 --delay 80 1
sleep 0.3
click_tool Polyline
drag_picture 523 427 723 487
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+s
quit

info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^polygon' <<<"$info" || fail "no polygon in the document"
grep -q '^lines' <<<"$info" || fail "no pencil stroke in the document"
"$cli" render "$tmp/shot.png" "$tmp/drawn.png" >/dev/null || fail "render refused the picture with its polygon and stroke"
[ -s "$tmp/drawn.png" ] || fail "render wrote nothing"
