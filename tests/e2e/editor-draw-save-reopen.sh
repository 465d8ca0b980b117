#!/usr/bin/env bash
# A user's first session: open a PNG, draw an arrow and a text box, save
# with Ctrl+S and quit; the document holds both objects, and after a
# restart they are objects still (selected and nudged, then saved again).
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
make_shot

start
click_tool Arrow
drag_picture 223 227 423 347
click_tool Text
drag_picture 523 177 723 257
saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+s
quit

info=$("$cli" info "$tmp/shot.png")
echo "$info"
grep -q '^arrow' <<<"$info" || fail "no arrow in the document"
grep -q '^text' <<<"$info" || fail "no text in the document"
before=$(grep '^text' <<<"$info")

nudge_all_and_save
after=$("$cli" info "$tmp/shot.png" | grep '^text')
[ "$before" != "$after" ] || fail "the text box did not move after the restart: $after"
echo "reopened editable: $after"
