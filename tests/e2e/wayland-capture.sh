#!/usr/bin/env bash
# wayland-capture.sh CLI WINDOW [screencopy|portal]: quillet-cli capture on
# sway (run by with-sway.sh) with a window of known colours: the whole
# screen and a rectangle equal grim's pictures pixel for pixel, the active
# window is the focused one, and the clipboard keeps a capture after the
# command has ended until another program takes it.
set -euo pipefail
cli=$1 window=$2
export QUILLET_SCREEN_SOURCE=${3:-screencopy}
tmp=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland-lib.sh"

start_window "$window"
# The window's frame reaches the compositor a moment after it painted.
for _ in $(seq 40); do
  grim "$tmp/grim.png"
  [ "$(pixel_of "$tmp/grim.png" 10 10)" = "srgb(255,0,0)" ] && break
  sleep 0.05
done
[ "$(pixel_of "$tmp/grim.png" 10 10)" = "srgb(255,0,0)" ] || fail "the red window never reached the screen"

"$cli" capture full "$tmp/full.png"
[ "$(size_of "$tmp/full.png")" = "$(size_of "$tmp/grim.png")" ] || fail "full screen is $(size_of "$tmp/full.png")"
same "$tmp/full.png" "$tmp/grim.png"

"$cli" capture rect 100 50 300 200 "$tmp/rect.png"
grim -g "100,50 300x200" "$tmp/grim-rect.png"
same "$tmp/rect.png" "$tmp/grim-rect.png"
# A rectangle reaching past the screen keeps its on-screen part only.
read -r w h < <(size_of "$tmp/grim.png")
"$cli" capture rect $((w - 10)) $((h - 10)) 50 50 "$tmp/corner.png"
[ "$(size_of "$tmp/corner.png")" = "10 10" ] || fail "corner is $(size_of "$tmp/corner.png")"
expect_error 1 "nothing of the screen" "$cli" capture rect $((w + 100)) 0 5 5 "$tmp/none.png"

# sway tiles the one window over the whole output and says it is focused.
"$cli" capture window "$tmp/window.png"
same "$tmp/window.png" "$tmp/grim.png"

if [ "$QUILLET_SCREEN_SOURCE" = screencopy ]; then
  # The clipboard keeps the picture after the command ended ...
  "$cli" capture rect 0 0 4 3
  wl-paste -t image/png >"$tmp/clip.png"
  [ "$(size_of "$tmp/clip.png")" = "4 3" ] || fail "the clipboard holds $(size_of "$tmp/clip.png")"
  [ "$(pixel_of "$tmp/clip.png" 0 0)" = "srgb(255,0,0)" ] || fail "the clipboard's picture is not the red window"
  # ... until another program takes the clipboard: then the holder ends.
  holder() { pgrep -f "^$cli --hold-wayland-clipboard\$" >/dev/null; }
  holder || fail "no process holds the clipboard"
  echo text | wl-copy
  for _ in $(seq 40); do holder || break; sleep 0.05; done
  holder && fail "the clipboard holder did not end when another program took the clipboard"
fi
echo "captures through $QUILLET_SCREEN_SOURCE are right"
