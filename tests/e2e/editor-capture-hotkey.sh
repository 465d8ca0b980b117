#!/usr/bin/env bash
# A capture hot key pressed while the editor is minimised reaches it, with
# Num Lock on as well as off, and after the key moved to another keycode
# (a change of keyboard layout). The full-screen capture opens in the
# editor, which brings its window forward.
set -euo pipefail
quillet=$1 move_key=$2
title='Torvane Quillet Free'
"$quillet" & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n1)
[ -n "$win" ] || { echo "no editor window"; exit 1; }
sleep 1

for keys in "ctrl+shift+f" "Num_Lock ctrl+shift+f Num_Lock" "move f" "ctrl+shift+f"; do
  if [ "$keys" = "move f" ]; then "$move_key" f; sleep 0.5; continue; fi
  # A late activation of the editor can undo a minimise: once more then.
  for _ in 1 2; do
    xdotool windowminimize --sync "$win"
    sleep 0.3
    xdotool search --onlyvisible --name "$title" >/dev/null || break
  done
  if xdotool search --onlyvisible --name "$title" >/dev/null; then
    echo "the window did not minimise before $keys"; exit 1
  fi
  xdotool key $keys
  # A loaded machine (the whole suite beside it) may take seconds to grab,
  # open the capture and raise the window.
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "$title" >/dev/null && break
    sleep 0.1
  done
  xdotool search --onlyvisible --name "$title" >/dev/null || { echo "$keys did not reach the editor"; exit 1; }
  # The editor's activation may still be on its way to the window manager.
  sleep 0.5
done
echo "the capture hot keys reached the editor"
