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

# The title of the Blur dialog in either language.
BLUR_TITLE='^(Blur|模糊)$'
effects_item() { # NAME: an entry of the command bar's Effects menu
  click_widget Effects enabled            # the command bar's button, not the pane's tab
  click_widget "$1" enabled               # the menu entry, not a tool button of that name
}

start
effects_item Blur                        # its dialog, then Cancel
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "$BLUR_TITLE" | head -n1)
[ -n "$dialog" ] || fail "no dialog for Blur"
xdotool windowactivate --sync "$dialog" key Escape
wait_until 20 not xdotool search --onlyvisible --name "$BLUR_TITLE" || fail "the Blur dialog stayed"
effects_item Grayscale                   # at once
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+s
[ "$(colourful "$tmp/shot.png")" = 0 ] || fail "Grayscale left colour in the saved picture"
click_widget Undo enabled
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+s
[ "$(colourful "$tmp/shot.png")" = 1 ] || fail "one undo did not give the colours back"
quit
echo "grayscale applied and undone in one step"
