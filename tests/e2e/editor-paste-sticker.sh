#!/usr/bin/env bash
# Copying part of the picture and pasting it makes an image sticker; saved
# and opened again, the document still holds it with its picture, and a
# crop frame dragged out and applied with Enter crops the picture.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
make_shot

start
click_tool 17 200          # rectangle selection
drag 890 200 1045 355      # around the sun
xdotool key --clearmodifiers ctrl+c
xdotool mousemove --sync 350 150
xdotool key --clearmodifiers ctrl+v ctrl+s
sleep 1
quit

info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^small .* picture 156 x 156$' <<<"$info" || fail "no sticker with the copied picture in the document"

start
click_tool 79 287          # crop
drag 300 180 800 520
xdotool key --clearmodifiers Return
sleep 1
xdotool key --clearmodifiers Return   # "No": the original keeps the cut-away part
sleep 0.5
xdotool key --clearmodifiers ctrl+s
sleep 1
quit
info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^size 501 x 341$' <<<"$info" || fail "the picture was not cropped to the frame"
grep -q '^small ' <<<"$info" || fail "the sticker did not survive the crop"
