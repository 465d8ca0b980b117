#!/usr/bin/env bash
# Three pictures open (the later two handed over by later starts), reordered
# by a drag on the strip, one closed by its close icon, the current one
# edited and saved; the list kept for the next start shows the new order.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$tmp"' EXIT
for name in a b c; do sample_png "$name.png"; done

start_editor "$tmp/a.png"
for name in b c; do
  timeout 20 "$quillet" "$tmp/$name.png"   # hands the picture over and ends
  timeout 20 xdotool search --sync --onlyvisible --name "^$name\.png" >/dev/null || fail "$name.png was not opened"
done
sleep 1
# The strip, newest first: c, b, a. Box i is centred at (226 + 92 i, 743).
drag 226 743 335 743    # c onto the right half of b: b, c, a
sleep 0.5
xdotool mousemove --sync 410 743; sleep 0.3
xdotool mousemove --sync 445 715 click 1   # the close icon of a
sleep 0.5
drag 400 300 600 400    # an arrow on c, so there is something to save
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 1 50); do
  [ -s "$tmp/c.png.qlda" ] && break
  sleep 0.2
done
[ -s "$tmp/c.png.qlda" ] || fail "c.png was not saved: $(ls "$tmp")"
timeout 10 xdotool search --onlyvisible --name '^c\.png' >/dev/null || fail "c.png is no longer current"
quit

[ -e "$tmp/a.png" ] || fail "closing a.png deleted its file"
list=$("$cli" table dump "$XDG_DATA_HOME/Torvane/QuilletFre/OpenFile.db" --verify)
order=$(grep -o '[abc]\.png' <<<"$list" | tr '\n' ' ')
[ "$order" = "b.png c.png " ] || fail "the kept list is '$order', not 'b.png c.png': $list"
echo "strip order kept: $order"
