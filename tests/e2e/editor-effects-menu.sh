#!/usr/bin/env bash
# The toolbar's Effects menu reaches the effects: Grayscale runs at once as
# one step (saved, the picture has no colour left; undone, it has its
# colours back), and an effect dialog cancelled leaves the picture as it was.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
make_shot

colourful() { convert "$1" -colorspace HSL -channel G -separate +channel -format '%[fx:maxima>0.05]' info:; }
[ "$(colourful "$tmp/shot.png")" = 1 ] || fail "the sample picture has no colour to lose"

# The Effects and Undo buttons of the command bar in the maximised window, and the
# title of the Blur dialog in either language.
EFFECTS_X=657 EFFECTS_Y=48 UNDO_X=393 UNDO_Y=48
BLUR_TITLE='^(Blur|模糊)$'
effects_item() { # N: the N-th entry of the Effects menu
  click_tool "$EFFECTS_X" "$EFFECTS_Y"
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  sleep 0.5
}

start
effects_item 4                           # Blur: its dialog, then Cancel
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "$BLUR_TITLE" | head -n1)
[ -n "$dialog" ] || fail "no dialog for Blur"
xdotool windowactivate --sync "$dialog" key Escape
sleep 0.5
effects_item 2                           # Grayscale, at once
xdotool key --clearmodifiers ctrl+s
sleep 1
[ "$(colourful "$tmp/shot.png")" = 0 ] || fail "Grayscale left colour in the saved picture"
click_tool "$UNDO_X" "$UNDO_Y"
xdotool key --clearmodifiers ctrl+s
sleep 1
[ "$(colourful "$tmp/shot.png")" = 1 ] || fail "one undo did not give the colours back"
quit
echo "grayscale applied and undone in one step"
