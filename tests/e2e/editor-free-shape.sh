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
click_tool 147 114                       # free shape
xdotool mousemove --sync 400 300 click 1
sleep 0.2
drag 600 300 660 340                     # a node with a pulled-out tangent
xdotool mousemove --sync 600 450 click 1
sleep 0.2
xdotool mousemove --sync 420 460 click --repeat 2 --delay 80 1
sleep 0.5
click_tool 130 667                       # the panel's "Add Node"
xdotool mousemove --sync 510 455 click 1
sleep 0.3
xdotool key --clearmodifiers ctrl+s
sleep 1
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
