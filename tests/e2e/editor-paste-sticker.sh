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
click_tool "Rectangular Selection"
drag_picture 713 127 868 282    # around the sun
xdotool key --clearmodifiers ctrl+c
xdotool mousemove --sync $(on_picture 173 77)
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+v ctrl+s
quit

info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^small .* picture 156 x 156$' <<<"$info" || fail "no sticker with the copied picture in the document"

start
click_tool Crop
drag_picture 123 107 623 447
xdotool key --clearmodifiers Return
sleep 1
xdotool key --clearmodifiers Return   # "No": the original keeps the cut-away part
sleep 0.5
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+s
quit
info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^size 501 x 341$' <<<"$info" || fail "the picture was not cropped to the frame"
grep -q '^small ' <<<"$info" || fail "the sticker did not survive the crop"
