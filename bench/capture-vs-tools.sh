#!/usr/bin/env bash
# Screen capture speed on a private Xvfb display (run it through
# tests/e2e/with-xvfb.sh), side by side in one run:
#  - a full-screen capture to a PNG file: quillet-cli against ImageMagick's
#    import, ksnip and flameshot (each skipped with a note when missing:
#    apt-get install -y ksnip flameshot hyperfine imagemagick);
#  - a capture hot key to the overlay being on the screen, in the running
#    editor (median of RUNS presses).
#   with-xvfb.sh bench/capture-vs-tools.sh build/bin/quillet build/bin/quillet-cli [RUNS]
set -euo pipefail
quillet=$1 cli=$2 runs=${3:-15}
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT
command -v hyperfine >/dev/null || { echo "needs hyperfine" >&2; exit 1; }

# A screen like a photograph, so the PNG encoders have work to do.
read -r width height < <(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }')
convert -size "${width}x${height}" plasma: "$tmp/screen.png"
# display sets the background and then exits with 1 on Xvfb.
display -window root "$tmp/screen.png" || true

echo "== full screen (${width}x${height}) to a PNG file"
commands=("$cli capture full $tmp/q.png" "import -window root $tmp/i.png")
names=(quillet-cli import)
# Both keep a D-Bus session of their own where one can be started.
session=""
command -v dbus-run-session >/dev/null && session="dbus-run-session --"
if command -v ksnip >/dev/null; then
  commands+=("$session ksnip -f -s -p $tmp/k.png")
  names+=(ksnip)
else
  echo "(ksnip is not installed: skipped)"
fi
if command -v flameshot >/dev/null; then
  commands+=("$session flameshot full --path $tmp/f.png")
  names+=(flameshot)
else
  echo "(flameshot is not installed: skipped)"
fi
args=()
for i in "${!commands[@]}"; do args+=(-n "${names[$i]}" "timeout 30 ${commands[$i]}"); done
hyperfine -N --warmup 2 --runs 10 --export-json "$tmp/full.json" "${args[@]}" || true
ls -l "$tmp"/*.png | awk '{ print $5, $9 }' | sed "s|$tmp/||"

echo "== capture hot key to overlay shown (median of $runs)"
"$quillet" >/dev/null 2>&1 & editor=$!
pids+=("$editor")
win=$(timeout 30 xdotool search --sync --onlyvisible --name 'Torvane Quillet' | head -n1)
sleep 1
xdotool windowminimize --sync "$win"; sleep 0.5
# With the editor minimised, the overlay is its only window on the screen.
overlay_shown() { xdotool search --onlyvisible --pid "$editor" >/dev/null 2>&1; }
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  xdotool key ctrl+shift+s
  for _ in $(seq 2000); do overlay_shown && break; done
  echo $(( ($(date +%s%N) - start) / 1000000 ))
  sleep 0.1
  xdotool key Escape
  while overlay_shown; do sleep 0.02; done
  sleep 0.2
done | sort -n | awk '{ a[NR] = $1 } END { print "overlay after the hot key: median " a[int((NR + 1) / 2)] " ms, fastest " a[1] " ms, slowest " a[NR] " ms" }'
