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

start
# slot_pixels NAME: the hand's slot as it looks now.
read -r slot_x slot_y slot_w slot_h < <(widget_box Hand 'checked|unchecked')
slot_pixels() { import -window root -crop "${slot_w}x${slot_h}+$slot_x+$slot_y" +repage "$tmp/$1.png"; }
slot_pixels hand
xdotool mousemove --sync $(widget_at Hand 0 0 'checked|unchecked') mousedown 1
wait_widget Ruler                        # the menu opens after 400 ms
xdotool mouseup 1
click_widget Ruler                       # the menu's entry (the ruler's button is hidden)
wait_widget Ruler 'checked|unchecked'    # the ruler's button in the slot
wait_gone Hand
slot_pixels ruler
changed=$(compare -metric AE "$tmp/hand.png" "$tmp/ruler.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 20 ] || fail "the slot still shows the hand ($changed pixels differ)"
click_tool Arrow                         # the handle drag is the arrow's

drag_picture 303 202 333 222              # the bottom-right canvas handle
xdotool mousemove --sync $(in_view 0 0) click 1
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+s
quit
info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^size 330 x 220$' <<<"$info" || fail "the canvas handle did not grow the picture to 330 x 220"
