#!/usr/bin/env bash
# Typing into a text box on the picture: draw a text box, double-click it,
# type, start a new line, type more, Esc; the saved document holds the
# text, and one Ctrl+Z takes the whole edit back.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$tmp"' EXIT

"$cli" convert "$(dirname "$0")/../../resources/Media/Sample.jpg" "$tmp/shot.png" >/dev/null

start() {
  "$quillet" "$tmp/shot.png" & pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name 'shot.png' | head -n1)
  [ -n "$win" ] || fail "no editor window for shot.png"
  xdotool windowactivate --sync "$win"
  sleep 1
}
quit() {
  xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
  timeout 20 tail --pid="$pid" -f /dev/null || fail "the editor did not end"
}
drag() {
  xdotool mousemove --sync "$1" "$2" mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove --sync $(( $1 + ($3 - $1) * step / 4 )) $(( $2 + ($4 - $2) * step / 4 ))
  done
  xdotool mouseup 1
  sleep 0.3
}
text_of() { "$cli" info "$tmp/shot.png" | sed -n 's/^text .* text "\(.*\)"$/\1/p'; }

start
xdotool mousemove --sync 147 145 click 1   # the text tool
sleep 0.2
drag 500 300 640 340
xdotool mousemove --sync 560 320 click --repeat 2 --delay 80 1
sleep 0.3
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 40 ' typed'
xdotool key --clearmodifiers Return
xdotool type --delay 40 'second line'
xdotool key --clearmodifiers Escape
xdotool key --clearmodifiers ctrl+s
sleep 1
typed=$(text_of)
echo "saved: $typed"
[ "$typed" = 'Text typed\nsecond line' ] || fail "the typed text was not saved: '$typed'"

# The whole edit is one step of the history.
xdotool key --clearmodifiers ctrl+z ctrl+s
sleep 1
quit
undone=$(text_of)
[ "$undone" = 'Text' ] || fail "one undo did not take the edit back: '$undone'"
echo "undone: $undone"
