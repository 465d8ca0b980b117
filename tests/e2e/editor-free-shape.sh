#!/usr/bin/env bash
# Drawing a free shape with the pen: clicks place nodes, a drag pulls out a
# node's tangent, a double click ends the path; then a node is inserted on
# its last segment. Saved with Ctrl+S, the document holds one open free
# shape of four segments, which the command line draws; after a restart
# it is an editable object still.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
make_shot

start
click_tool "Free Shape"
xdotool mousemove --sync $(on_picture 223 227) click 1
sleep 0.2
drag_picture 423 227 483 267             # a node with a pulled-out tangent
xdotool mousemove --sync $(on_picture 423 377) click 1
sleep 0.2
xdotool mousemove --sync $(on_picture 243 387) click --repeat 2 --delay 80 1
# The panel's "Add Node", which takes clicks once the path has ended.
xdotool mousemove --sync $(widget_at sbFreeShapeAddNode 0 0 unchecked) click 1
wait_widget sbFreeShapeAddNode checked
xdotool mousemove --sync $(on_picture 333 382) click 1
sleep 0.3
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+s
quit

info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^free-shape .* segments 4 open$' <<<"$info" || fail "no open free shape of four segments"
"$cli" render "$tmp/shot.png" "$tmp/drawn.png" >/dev/null || fail "render refused the picture with its free shape"
[ -s "$tmp/drawn.png" ] || fail "render wrote nothing"

nudge_all_and_save
before=$(grep '^free-shape' <<<"$info")
after=$("$cli" info "$tmp/shot.png" | grep '^free-shape')
[ "$before" != "$after" ] || fail "the free shape did not move after the restart: $after"
echo "reopened editable: $after"
