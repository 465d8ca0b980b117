#!/usr/bin/env bash
# "quillet --gallery" asks for the gallery folder, opens the gallery window,
# shows the pictures quillet-cli adds to two categories meanwhile, keeps
# their thumbnails in the desktop's thumbnail cache, and the program ends
# cleanly while the thumbnail reader is at work.
# With GALLERY_SHOT=FILE.png set, the window is photographed too.
set -euo pipefail
quillet=$1 cli=$2
tmp=$(mktemp -d)
source "$(dirname "$0")/lib.sh"
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$tmp"' EXIT
sample_png a.png
"$cli" thumb "$(dirname "$0")/../../resources/media/Sample.jpg" "$tmp/b.png" 120 120 >/dev/null

# find_window PATTERN: a visible window whose name matches, waiting up to
# 20 s; a search may fail while windows come and go, so it is repeated.
find_window() {
  local found
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}

"$quillet" --gallery 2>"$tmp/quillet.err" & pid=$!
dialog=$(find_window '^(我的图库|My Gallery)$') || fail "no gallery folder dialog"
xdotool windowactivate --sync "$dialog" key --clearmodifiers Return
window=$(find_window '(图库|Gallery) - ') || fail "no gallery window"

# Pictures added by another program show up through the folder watch.
# A new gallery takes in the clip-art just after its window opens, then
# shows the last category it filled, named in the title: wait for that.
shown_category() { xdotool getwindowname "$window" | sed 's/^[^-]* - //; s/.* >> //'; }
shown=
for _ in $(seq 100); do
  filled=$("$cli" gallery list | awk -F'\t' '$2 > 0' | tail -n1 | cut -f3 | sed 's/.* >> //')
  [ -n "$filled" ] && [ "$(shown_category)" = "$filled" ] && { shown=$filled; break; }
  sleep 0.1
done
[ -n "$shown" ] || fail "the new gallery does not show the clip-art it took in"
other=$("$cli" gallery list | sed -n 3p | cut -f3 | sed 's/.* >> //')
"$cli" gallery add "$tmp/a.png" "$tmp/b.png" "$tmp/a.png" --category "$shown" >/dev/null
"$cli" gallery add "$tmp/b.png" --category "$other" >/dev/null
for _ in $(seq 100); do
  ls "$XDG_CACHE_HOME"/thumbnails/*/*.png >/dev/null 2>&1 && break
  sleep 0.1
done
ls "$XDG_CACHE_HOME"/thumbnails/*/*.png >/dev/null 2>&1 || { cat "$tmp/quillet.err"; fail "no thumbnail in the shared cache"; }
for folder in "$XDG_CACHE_HOME"/thumbnails/*/; do
  [ "$(stat -c %a "$folder")" = 700 ] || fail "the thumbnail cache is open to others"
done
if [ -n "${GALLERY_SHOT:-}" ]; then
  xdotool windowactivate --sync "$window"
  xdotool mousemove --window "$window" 300 120 click 1
  sleep 1
  import -window root "$GALLERY_SHOT"
fi

# Closing the editor ends the program, the gallery's reader with it.
kill -0 "$pid"
editor=$(find_window 'Torvane Quillet Free') || fail "no editor window"
xdotool windowactivate --sync "$editor" key --clearmodifiers alt+F4
timeout 20 tail --pid="$pid" -f /dev/null || fail "the program did not end"
wait "$pid" || fail "the program ended with an error"
echo ok
