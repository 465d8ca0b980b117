#!/usr/bin/env bash
# A dragged rectangle capture is moved and resized before Enter takes it,
# the hot key of the last region takes the same rectangle again, and with
# the output "pin to screen" the capture floats at its place above the
# other windows, can be dragged and zoomed, and Esc closes it.
# With QUILLET_SHOTS set to a folder the screens are saved there to look at.
set -euo pipefail
quillet=$1 cli=$2 window=$3
. "$(dirname "$0")/capture-lib.sh"
shot() { [ -z "${QUILLET_SHOTS:-}" ] || import -window root "$QUILLET_SHOTS/$1.png"; }
screen_pixel() { import -window root "$tmp/screen.png"; pixel_of "$tmp/screen.png" "$1" "$2"; }
# config ROW7: row 7 of the configuration (the capture's settings).
config() {
  mkdir -p "$XDG_DATA_HOME/Torvane/QuilletFre"
  printf '#,#|||||||%s\n' "$1" | "$cli" table write "$XDG_DATA_HOME/Torvane/QuilletFre/Config.db" --verify
}
start_minimised() {
  "$quillet" & pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n1)
  [ -n "$win" ] || fail "no editor window"
  sleep 1
  xdotool windowminimize --sync "$win"; sleep 0.5
}
drag() { xdotool mousemove --sync "$1" "$2" mousedown 1 mousemove --sync "$3" "$4" sleep 0.1 mousemove --sync "$5" "$6" sleep 0.1 mouseup 1; sleep 0.3; }

show 100 100 300 200 ff0000 --popup
show 400 100 100 200 00ff00 --popup
config ',,,,1'
start_minimised

echo text | xclip -selection clipboard
xdotool key ctrl+shift+s; sleep 0.7
drag 120 120 150 140 170 160
shot adjusting
xclip -o -selection clipboard -t TARGETS | grep -q image/png && fail "the drag took the rectangle without Enter"
drag 140 140 200 140 390 140  # the inside: 250 pixels to the right, onto the green window
drag 395 160 395 170 395 180  # the bottom edge: 20 pixels down
shot adjusted
xdotool key Return; sleep 0.7
clip adjusted
[ "$(size_of "$tmp/adjusted.png")" = "51 61" ] || fail "the adjusted rectangle is $(size_of "$tmp/adjusted.png"), not 51 x 61"
[ "$(pixel_of "$tmp/adjusted.png" 0 0)" = "srgb(255,0,0)" ] || fail "the moved rectangle does not start on red"
[ "$(pixel_of "$tmp/adjusted.png" 50 60)" = "srgb(0,255,0)" ] || fail "the moved rectangle does not end on green"

echo text | xclip -selection clipboard
xdotool key ctrl+shift+r; sleep 1
clip again
compare -metric AE "$tmp/adjusted.png" "$tmp/again.png" null: 2>/dev/null || fail "the last region again differs"

# Pinned, from a fresh start that finds the last region in the settings
# (output 4, cells 21 to 24 the region), beside the test windows: they
# bypass the window manager, so nothing can stay above them.
kill "$pid"; wait "$pid" 2>/dev/null || true
config ",,,,4$(printf ',%.0s' $(seq 16)),600,400,51,61"
start_minimised
xdotool key ctrl+shift+r; sleep 1
shot pinned
pin=$(xdotool search --onlyvisible --pid "$pid" | head -n1)
[ -n "$pin" ] || fail "no pinned picture"
geometry() { xdotool getwindowgeometry "$pin" | sed -n 's/.*Geometry: //p'; }
[ "$(geometry)" = "51x61" ] || fail "the pinned picture is $(geometry), not 51x61"
[ "$(screen_pixel 600 400)" = "srgb(0,120,215)" ] || fail "the pinned picture is not where it was taken"
drag 620 430 650 500 720 630
[ "$(screen_pixel 600 400)" = "srgb(0,0,0)" ] || fail "the pinned picture did not move with the mouse"
[ "$(screen_pixel 700 600)" = "srgb(0,120,215)" ] || fail "the pinned picture is not where it was dragged"
xdotool mousemove --sync 710 610 click 4; sleep 0.3
[ "$(geometry)" = "56x67" ] || fail "the wheel did not zoom the pinned picture ($(geometry))"
shot pin-moved
xdotool windowactivate --sync "$pin" key Escape; sleep 0.5
xdotool search --onlyvisible --pid "$pid" >/dev/null && fail "Esc did not close the pinned picture"
echo "adjusted, repeated and pinned captures are right"
