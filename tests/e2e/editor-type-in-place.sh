#!/usr/bin/env bash
# Typing into a text box on the picture: draw a text box, double-click it,
# type, start a new line, type more, Esc; the saved document holds the
# text, and one Ctrl+Z takes the whole edit back.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
make_shot
# What the text box says, as quillet-cli info shows it.
text_of() { "$cli" info "$tmp/shot.png" | sed -n 's/^text .* text "\(.*\)"$/\1/p'; }

start
click_tool Text
drag_picture 323 227 463 267
xdotool mousemove --sync $(on_picture 383 247) click --repeat 2 --delay 80 1
sleep 0.3
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 40 ' typed'
xdotool key --clearmodifiers Return
xdotool type --delay 40 'second line'
xdotool key --clearmodifiers Escape
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+s
typed=$(text_of)
echo "saved: $typed"
[ "$typed" = 'Text typed\nsecond line' ] || fail "the typed text was not saved: '$typed'"

# The whole edit is one step of the history.
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+z ctrl+s
quit
undone=$(text_of)
[ "$undone" = 'Text' ] || fail "one undo did not take the edit back: '$undone'"
echo "undone: $undone"
