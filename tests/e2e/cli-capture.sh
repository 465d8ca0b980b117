#!/usr/bin/env bash
# quillet-cli capture on a desktop with a panel at the bottom and windows of
# known colours: the whole screen equals what the X server shows, a
# rectangle holds exactly its pixels, the active window comes without the
# panel where it reaches under it and whole where it does not, and the
# clipboard keeps a capture after the command has ended.
set -euo pipefail
cli=$1 window=$2
tmp=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.sh"

# show NAME ARGS...: a test window; its id in $NAME.
show() {
  local name=$1; shift
  "$window" "$@" >"$tmp/$name.id" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$tmp/$name.id" ] && break; sleep 0.05; done
  printf -v "$name" '%s' "$(cat "$tmp/$name.id")"
}
size_of() { identify -format '%w %h\n' "$1"; }
colours_of() { convert "$1" -format '%k' info:; }
pixel_of() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

show dock 0 770 1280 30 0000ff --dock-bottom --title dock
show popup 50 60 100 80 ff0000 --popup
xdotool mousemove 1000 400
sleep 0.5

"$cli" capture full "$tmp/full.png"
import -window root "$tmp/import.png"
[ "$(size_of "$tmp/full.png")" = "1280 800" ] || fail "full screen is $(size_of "$tmp/full.png")"
diff=$(compare -metric AE "$tmp/full.png" "$tmp/import.png" null: 2>&1 || true)
[ "$diff" = 0 ] || fail "the full-screen capture differs from the X server's pixels in $diff pixels"

"$cli" capture rect 50 60 100 80 "$tmp/rect.bmp"
[ "$(size_of "$tmp/rect.bmp")" = "100 80" ] || fail "rectangle is $(size_of "$tmp/rect.bmp")"
[ "$(colours_of "$tmp/rect.bmp")" = 1 ] || fail "the rectangle holds more than the red window"
# A rectangle reaching past the screen keeps its on-screen part only.
"$cli" capture rect 1270 790 50 50 "$tmp/corner.png"
[ "$(size_of "$tmp/corner.png")" = "10 10" ] || fail "corner is $(size_of "$tmp/corner.png")"
expect_error 1 "width and height" "$cli" capture rect 0 0 0 5 "$tmp/none.png"
expect_error 2 "usage" "$cli" capture rect 0 0 5 "$tmp/none.png"
expect_error 1 "nothing of the screen" "$cli" capture rect 2000 0 5 5 "$tmp/none.png"
# Numbers near the integer limits used to wrap round to the whole screen.
for numbers in "2147483000 0 2000 5" "0 0 2147483647 2147483647" "-2147483648 -2147483648 100 100" \
               "0 0 4294967297 5"; do
  expect_error 1 "must lie within" "$cli" capture rect $numbers "$tmp/none.png"
done
[ ! -e "$tmp/none.png" ] || fail "a refused capture wrote a file"

# A small window keeps its rectangle (with its frame).
show small 300 200 200 150 00ff00 --title small
xdotool windowactivate --sync "$small"; sleep 0.3
"$cli" capture window "$tmp/small.png"
read -r l r t b < <(xprop -id "$small" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ "$(size_of "$tmp/small.png")" = "$((200 + l + r)) $((150 + t + b))" ] \
  || fail "the small window is $(size_of "$tmp/small.png"), not its frame"
# A screen-sized window ends where the panel begins.
show big 0 0 1280 800 ffff00 --title big
xdotool windowactivate --sync "$big"; xdotool windowmove --sync "$big" 0 0; sleep 0.3
"$cli" capture window "$tmp/big.png"
read -r w h < <(size_of "$tmp/big.png")
[ "$h" -le 770 ] || fail "the window under the panel was captured with it ($w x $h)"
[ "$(pixel_of "$tmp/big.png" $((w / 2)) $((h - 1)))" != "srgb(0,0,255)" ] || fail "the panel is in the capture"

# The clipboard keeps the picture after the command ended.
"$cli" capture rect 50 60 4 3
xclip -o -selection clipboard -t image/png > "$tmp/clip.png"
[ "$(size_of "$tmp/clip.png")" = "4 3" ] || fail "the clipboard holds $(size_of "$tmp/clip.png")"
[ "$(pixel_of "$tmp/clip.png" 0 0)" = "srgb(255,0,0)" ] || fail "the clipboard's picture is not the red window"
# The clipboard's holder lets go of every descriptor the caller handed it:
# a pipe on the output (or on any other descriptor) reaches its end.
bytes=$(timeout 20 bash -c '"$1" capture rect 50 60 4 3 | wc -c' _ "$cli") \
  || fail "a pipe from capture without OUT never ended"
[ "$bytes" = 0 ] || fail "capture without OUT wrote $bytes bytes to its output"
timeout 20 bash -c '"$1" capture rect 50 60 4 3 3>&1 >/dev/null | cat >/dev/null' _ "$cli" \
  || fail "the clipboard's holder kept an inherited descriptor open"
echo "captures are right"
