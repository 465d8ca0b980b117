# The common start of the capture scripts, sourced after they set $quillet,
# $cli and $window (the test-window program): a scratch folder, the windows
# they start (pids) ended on exit, and helpers for windows and pictures.
tmp=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" ${pid:-} 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
title='Torvane Quillet Free'

# show ARGS: a test window of known colours (see the test-window program).
show() {
  "$window" "$@" >"$tmp/w.id" & pids+=($!)
  for _ in $(seq 100); do [ -s "$tmp/w.id" ] && break; sleep 0.05; done
  : >"$tmp/w.id"
}
size_of() { identify -format '%w %h\n' "$1"; }
pixel_of() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
# clip NAME: the clipboard's picture as $tmp/NAME.png.
clip() { xclip -o -selection clipboard -t image/png > "$tmp/$1.png"; }
