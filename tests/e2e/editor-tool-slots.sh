#!/usr/bin/env bash
# A press held on the hand's tool slot opens its menu; its second entry
# puts the ruler in the slot. Then the bottom-right canvas handle dragged
# by (30, 20) grows the 300 x 200 picture to 330 x 220, saved with Ctrl+S.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
make_shot
"$cli" transform "$tmp/shot.png" "$tmp/small.png" --resize 300x200 >/dev/null
mv "$tmp/small.png" "$tmp/shot.png"

# slot_pixels NAME: the hand's slot as it looks now.
slot_pixels() { import -window root -crop 30x30+63+299 +repage "$tmp/$1.png"; }

start
slot_pixels hand
xdotool mousemove --sync 78 314 mousedown 1
sleep 0.8                                # the menu opens after 400 ms
xdotool mouseup 1
sleep 0.3
xdotool mousemove --sync 137 331 click 1   # the menu's second entry
sleep 0.5
slot_pixels ruler
changed=$(compare -metric AE "$tmp/hand.png" "$tmp/ruler.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 20 ] || fail "the slot still shows the hand ($changed pixels differ)"
click_tool 19 114                        # arrow: the handle drag is the arrow's

drag 784 489 814 509                      # the bottom-right canvas handle
xdotool mousemove --sync 640 500 click 1
xdotool key --clearmodifiers ctrl+s
sleep 1
quit
info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^size 330 x 220$' <<<"$info" || fail "the canvas handle did not grow the picture to 330 x 220"
