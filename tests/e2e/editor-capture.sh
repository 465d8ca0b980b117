#!/usr/bin/env bash
# Captures from the hot keys while the editor is minimised, delivered to the
# clipboard: two clicks at one point give one pixel, Esc cancels, the arrow
# keys move the pointer by one pixel and Enter clicks, an open menu with its
# sub-menu comes as one picture with white where neither covers, and the
# editor's window stays as it was throughout.
set -euo pipefail
quillet=$1 cli=$2 window=$3
. "$(dirname "$0")/capture-lib.sh"
start_minimised() {
  "$quillet" & pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n1)
  [ -n "$win" ] || fail "no editor window"
  sleep 1
}
minimised() { ! xdotool search --onlyvisible --name "$title" >/dev/null; }

# Captures go to the clipboard: output 1 in row 7 of the configuration;
# the editor fills in the rest of the table at its start.
mkdir -p "$XDG_DATA_HOME/Torvane/QuilletFre"
printf '#,#|||||||,,,,1\n' | "$cli" table write "$XDG_DATA_HOME/Torvane/QuilletFre/Config.db" --verify

show 100 100 300 200 ff0000 --popup
start_minimised
xdotool windowminimize --sync "$win"; sleep 0.5

xdotool key ctrl+shift+s; sleep 0.7
xdotool mousemove --sync 150 150 click 1; sleep 0.2; xdotool click 1; sleep 0.7
clip one
[ "$(size_of "$tmp/one.png")" = "1 1" ] || fail "two clicks at one point gave $(size_of "$tmp/one.png")"
[ "$(pixel_of "$tmp/one.png" 0 0)" = "srgb(255,0,0)" ] || fail "the pixel is not the red window's"
minimised || fail "a capture to the clipboard showed the editor"

echo text | xclip -selection clipboard
xdotool key ctrl+shift+s; sleep 0.7
xdotool key Escape; sleep 0.5
xclip -o -selection clipboard -t TARGETS | grep -q image/png && fail "Esc did not cancel the capture"
minimised || fail "a cancelled capture showed the editor"

xdotool mousemove 160 150 key ctrl+shift+s; sleep 0.7
xdotool key Return Right Right Down Return; sleep 0.7
clip keys
[ "$(size_of "$tmp/keys.png")" = "3 2" ] || fail "the arrow keys gave $(size_of "$tmp/keys.png"), not 3 x 2"

# A menu (green) and its sub-menu (blue) overlapping by 10 pixels, after
# the countdown that gives time to open them.
show 100 300 150 200 00ff00 --popup
show 240 350 150 100 0000ff --popup
# A rectangle hot key during the countdown starts no capture inside it.
xdotool key ctrl+shift+m; sleep 1; xdotool key ctrl+shift+s; sleep 5.8
clip menu
[ "$(size_of "$tmp/menu.png")" = "290 200" ] || fail "the menu capture is $(size_of "$tmp/menu.png")"
[ "$(pixel_of "$tmp/menu.png" 0 0)" = "srgb(0,255,0)" ] || fail "the menu is missing"
[ "$(pixel_of "$tmp/menu.png" 200 100)" = "srgb(0,0,255)" ] || fail "the sub-menu is missing"
[ "$(pixel_of "$tmp/menu.png" 289 0)" = "srgb(255,255,255)" ] || fail "the gap is not white"
minimised || fail "a menu capture showed the editor"
# Gallery output without a gallery: the capture opens in the editor and a
# message says why, instead of the capture being lost.
kill "$pid"; wait "$pid" 2>/dev/null || true
printf '#,#|||||||,,,,2\n' | "$cli" table write "$XDG_DATA_HOME/Torvane/QuilletFre/Config.db" --verify
start_minimised
xdotool windowminimize --sync "$win"; sleep 0.5
xdotool key ctrl+shift+f; sleep 1.5
shown=$(xdotool search --onlyvisible --pid "$pid" | wc -l)
[ "$shown" -ge 2 ] || fail "without a gallery the capture did not come to the editor with a message ($shown windows)"
echo "hot-key captures are right"
