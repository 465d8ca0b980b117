#!/usr/bin/env bash
# A user's first session: open a PNG, draw an arrow and a text box, save
# with Ctrl+S and quit; the document holds both objects, and after a
# restart they are objects still (selected and nudged, then saved again).
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$tmp"' EXIT

sample_png shot.png

start() { start_editor "$tmp/shot.png"; }
quit() {
  xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
  timeout 20 tail --pid="$pid" -f /dev/null || fail "the editor did not end"
}
# drag X1 Y1 X2 Y2: a left-button drag in screen coordinates.
drag() {
  xdotool mousemove --sync "$1" "$2" mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove --sync $(( $1 + ($3 - $1) * step / 4 )) $(( $2 + ($4 - $2) * step / 4 ))
  done
  xdotool mouseup 1
  sleep 0.3
}
# The tool buttons sit at fixed places in the maximised window.
click_tool() { xdotool mousemove --sync "$1" "$2" click 1; sleep 0.2; }

start
click_tool 19 114        # arrow
drag 400 300 600 420
click_tool 147 145       # text
drag 700 250 900 330
xdotool key --clearmodifiers ctrl+s
sleep 1
quit

info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^arrow' <<<"$info" || fail "no arrow in the document"
grep -q '^text' <<<"$info" || fail "no text in the document"
before=$(grep '^text' <<<"$info")

start
xdotool mousemove --sync 640 500 click 1   # the view takes the keys
xdotool key --clearmodifiers ctrl+a Right Right ctrl+s
sleep 1
quit
after=$("$cli" info "$tmp/shot.png" | grep '^text')
[ "$before" != "$after" ] || fail "the text box did not move after the restart: $after"
echo "reopened editable: $after"
