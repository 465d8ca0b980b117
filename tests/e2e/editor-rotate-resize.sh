#!/usr/bin/env bash
# The toolbar's Image menu turns the picture with its arrow, then resamples it with its proportions kept, each an undo step; saved and
# opened again, the document has the new size.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
make_shot
# image_command ENTRY: an entry of the toolbar's Image menu.
image_command() { click_widget Image; click_widget "$1"; }
# resize_to WIDTH: the Image Size dialog, proportions kept.
resize_to() {
  image_command "Image Size"
  local dialog
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Image Size$' | head -n1)
  [ -n "$dialog" ] || fail "no Image Size dialog"
  xdotool windowactivate --sync "$dialog" key --clearmodifiers ctrl+a
  xdotool type "$1"
  xdotool key --clearmodifiers Return
  wait_until 20 not xdotool search --onlyvisible --name '^Image Size$' || fail "the Image Size dialog stayed"
}

start
click_tool Arrow
drag_picture 523 347 713 247
image_command "Rotate Right 90°"
resize_to 320
xdotool mousemove --sync $(in_view 0 0) click 1   # the view takes the keys
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+s
quit
info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^size 320 x 480$' <<<"$info" || fail "the picture was not turned and halved"
grep -q '^arrow ' <<<"$info" || fail "the arrow did not survive"

# Undo gives back the picture as it was: saved at 640, undone, saved again.
start
resize_to 640
xdotool mousemove --sync $(in_view 0 0) click 1
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+s
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+z ctrl+s
quit
info=$("$cli" info "$tmp/shot.png")
grep -q '^size 320 x 480$' <<<"$info" || fail "undo did not give back the size: $info"
echo ok
