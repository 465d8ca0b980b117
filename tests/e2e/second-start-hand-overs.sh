#!/usr/bin/env bash
# Later starts hand their picture to the running editor: one that is not a
# picture gets a message there, which must not break the next hand-over;
# one that names a missing file is told so, not silently dropped.
set -euo pipefail
quillet=$1
cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$tmp"' EXIT
sample_png a.png
sample_png b.png
echo "this is not a picture" >"$tmp/notapicture.png"

# msg_box: the id of a shown window of the editor that is no editor window.
msg_box() {
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    case "$(xdotool getwindowname "$w")" in *" - Torvane Quillet Free"*) ;; *) echo "$w"; return 0 ;; esac
  done
  return 1
}
wait_box() {
  for _ in $(seq 100); do box=$(msg_box) && return 0; sleep 0.2; done
  fail "no message for $1"
}
# close_box: Enter on the message, which goes away.
close_box() {
  xdotool windowactivate --sync "$box" key --clearmodifiers Return
  for _ in $(seq 50); do msg_box >/dev/null || return 0; sleep 0.2; done
  fail "the message did not close"
}

start_editor "$tmp/a.png"

timeout 20 "$quillet" "$tmp/notapicture.png" || fail "the start with a non-picture did not end by itself"
wait_box "a file that is no picture"
close_box
kill -0 "$pid" || fail "the editor died after the message"

timeout 20 "$quillet" "$tmp/b.png" || fail "the start after the message did not end by itself"
timeout 20 xdotool search --sync --onlyvisible --name "b.png" >/dev/null || fail "b.png was not opened"
kill -0 "$pid" || fail "the editor died on the hand-over after a message"

timeout 20 "$quillet" "$tmp/missing.png" || fail "the start with a missing file did not end by itself"
wait_box "a missing file"
kill -0 "$pid" || fail "the editor died on a missing file"
close_box
echo "hand-overs after a message and of a missing file work"
