#!/usr/bin/env bash
# wayland-editor-capture.sh QUILLET CLI WINDOW POINTER: on sway (run by with-sway.sh)
# "quillet --capture rect" hands the capture to the running editor, whose
# overlay opens full-screen over the frozen screen; a rectangle chosen with
# the pointer and one chosen with the keys reach the clipboard.
set -euo pipefail
quillet=$1 cli=$2 window=$3 pointer=$4
tmp=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland-lib.sh"
tree_has() { swaymsg -t get_tree | grep -q "$1"; }
# wtype's keyboard joins the headless seat only while it runs: a first key
# and a pause let the window take the new keyboard before the real keys.
keys() { wtype -k Shift_L -s 400 "$@"; }
overlay_shown() { swaymsg -t get_tree | grep -q '"fullscreen_mode": 1'; }

capture_to_clipboard "$cli"
start_window "$window"
# The headless seat has no pointer until a virtual one joins it.
"$pointer" >"$tmp/pointer.out" 2>&1 & pids+=($!)
wait_for 'grep -q ready "$tmp/pointer.out"' "no virtual pointer: $(cat "$tmp/pointer.out")"
"$quillet" >"$tmp/quillet.log" 2>&1 & pids+=($!)
wait_for 'tree_has "Torvane Quillet"' "no editor window: $(cat "$tmp/quillet.log")"
sleep 1

# The pointer: two clicks give the rectangle between them, ends included.
"$quillet" --capture rect || fail "the hand-over failed"
wait_for overlay_shown "the overlay did not open"
# The compositor shows the window a moment before it has its first frame
# and the pointer; a move over it first makes sure the click lands there.
sleep 1
swaymsg -q seat - cursor set 25 35
sleep 0.2
swaymsg -q seat - cursor set 20 30
sleep 0.1
swaymsg -q seat - cursor press button1; swaymsg -q seat - cursor release button1
swaymsg -q seat - cursor set 70 60
swaymsg -q seat - cursor press button1; swaymsg -q seat - cursor release button1
wait_for '! overlay_shown' "the second click did not end the overlay"
wait_for 'wl-paste -l 2>/dev/null | grep -q image/png' "no picture reached the clipboard: $(cat "$tmp/quillet.log")"
wl-paste -t image/png >"$tmp/pointer.png"
[ "$(size_of "$tmp/pointer.png")" = "51 31" ] || fail "the pointer's rectangle is $(size_of "$tmp/pointer.png")"
[ "$(colours_of "$tmp/pointer.png")" = 1 ] && [ "$(pixel_of "$tmp/pointer.png" 0 0)" = "srgb(255,0,0)" ] \
  || fail "the rectangle is not the red window's"

# The keys: Enter clicks where the pointer stands, the arrows move it.
echo text | wl-copy
"$quillet" --capture rect || fail "the hand-over failed"
wait_for overlay_shown "the overlay did not open again"
sleep 1
keys -k Return -k Right -k Right -k Down -k Return
wait_for 'wl-paste -l 2>/dev/null | grep -q image/png' "the keys put no picture on the clipboard"
wl-paste -t image/png >"$tmp/keys.png"
[ "$(size_of "$tmp/keys.png")" = "3 2" ] || fail "the arrow keys gave $(size_of "$tmp/keys.png"), not 3 x 2"

# Esc cancels.
echo text | wl-copy
"$quillet" --capture rect
wait_for overlay_shown "the overlay did not open for Esc"
sleep 1
keys -k Escape
wait_for '! overlay_shown' "Esc did not close the overlay"
wl-paste -l | grep -q image/png && fail "Esc did not cancel the capture"
expect_error 2 "usage" "$quillet" --capture nothing
echo "the overlay captures on Wayland"
