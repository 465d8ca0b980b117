#!/usr/bin/env bash
# Save As on a PNG picture: the dialog starts at the PNG type, and a name
# typed with ".png" is written as a PNG under exactly that name, without
# the JPEG options.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
make_shot
start
xdotool key --clearmodifiers ctrl+shift+s
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name 'Save As|另存为' | head -n1) || true
[ -n "$dialog" ] || fail "no Save As dialog"
sleep 0.5
# The name field has the focus: replace whatever it offers.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$tmp/copy.png"
xdotool key --clearmodifiers Return

for _ in $(seq 1 50); do
  [ -s "$tmp/copy.png.qlda" ] && break
  sleep 0.2
done
[ -s "$tmp/copy.png" ] || fail "copy.png was not written: $(ls "$tmp")"
[ "$(head -c 4 "$tmp/copy.png" | tail -c 3)" = PNG ] || fail "copy.png is not a PNG"
[ ! -e "$tmp/copy.png.jpg" ] || fail "copy.png.jpg was written"
timeout 10 xdotool search --sync --onlyvisible --name '^copy\.png' >/dev/null || fail "the title does not name copy.png"
echo "saved as $(ls "$tmp" | tr '\n' ' ')"
