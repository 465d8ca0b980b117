#!/usr/bin/env bash
# The toolbar's Image menu turns the picture with its arrow, then resamples it with its proportions kept, each an undo step; saved and
# opened again, the document has the new size.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
make_shot

start
click_tool 19 114                          # arrow
drag 700 420 890 320
xdotool mousemove --sync 713 45 click 1    # Image
sleep 0.5
xdotool key --clearmodifiers Down Down Return   # Rotate Right 90°
sleep 1
xdotool mousemove --sync 713 45 click 1    # Image
sleep 0.5
xdotool key --clearmodifiers Down Down Down Down Down Down Down Down Down Return   # Image Size...
sleep 1
xdotool key --clearmodifiers ctrl+a
xdotool type 320
xdotool key --clearmodifiers Return
sleep 1
xdotool mousemove --sync 640 500 click 1   # the view takes the keys
xdotool key --clearmodifiers ctrl+s
sleep 1
quit
info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^size 320 x 480$' <<<"$info" || fail "the picture was not turned and halved"
grep -q '^arrow ' <<<"$info" || fail "the arrow did not survive"

# Undo twice gives back the picture as it was.
start
xdotool mousemove --sync 713 45 click 1
sleep 0.5
xdotool key --clearmodifiers Down Down Down Down Down Down Down Down Down Return
sleep 1
xdotool key --clearmodifiers ctrl+a
xdotool type 640
xdotool key --clearmodifiers Return
sleep 1
xdotool mousemove --sync 640 500 click 1
xdotool key --clearmodifiers ctrl+z ctrl+s
sleep 1
quit
info=$("$cli" info "$tmp/shot.png")
grep -q '^size 320 x 480$' <<<"$info" || fail "undo did not give back the size: $info"
echo ok
