#!/usr/bin/env bash
# Screen capture speed on a private headless sway with one 1920x1080
# output, side by side in one run:
#  - the whole screen to a PNG file: quillet-cli (screen-copy) against grim;
#  - "quillet --capture rect", the command a desktop shortcut runs, to the
#    overlay being on the screen, with the editor closed into the tray
#    (median of RUNS).
# Run it through the test rig, which starts sway and, with --bus, a
# private session bus (the tray needs a watcher: a stand-in serves):
#   SWAY_OUTPUT=1920x1080 tests/e2e/with-sway.sh --bus bench/wayland-capture-vs-grim.sh \
#     build/bin/quillet build/bin/quillet-cli build/bin/quillet_test_wayland_window \
#     build/bin/quillet_fake_desktop_bus [RUNS]
set -euo pipefail
quillet=$1 cli=$2 window=$3 fake_bus=$4 runs=${5:-15}
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT
command -v hyperfine >/dev/null || { echo "needs hyperfine" >&2; exit 1; }
# The rig copies the e2e scripts beside this one.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland-lib.sh"

# A screen like a photograph, so the PNG encoders have work to do.
read -r width height < <(swaymsg -t get_outputs | awk -F'[:,]' '/"current_mode"/ { m = 1 } m && /"width"/ { w = $2 } m && /"height"/ { print w + 0, $2 + 0; exit }')
convert -size "${width}x${height}" plasma: "$tmp/screen.png"
start_window "$window" "$tmp/screen.png"
sleep 0.5

echo "== full screen (${width}x${height}) to a PNG file"
hyperfine -N --warmup 2 --runs 10 -n quillet-cli "$cli capture full $tmp/q.png" -n grim "grim $tmp/g.png" || true
ls -l "$tmp/q.png" "$tmp/g.png" | awk '{ print $5, $9 }' | sed "s|$tmp/||"

echo "== quillet --capture rect to overlay shown (median of $runs)"
capture_to_clipboard "$cli"
"$fake_bus" >"$tmp/bus.out" 2>&1 & pids+=($!)
wait_for 'grep -q ready "$tmp/bus.out"' "the stand-in tray watcher did not start"
"$quillet" >/dev/null 2>&1 & pids+=($!)
wait_for 'swaymsg -t get_tree | grep -q "Torvane Quillet"' "no editor window"
sleep 1
swaymsg -q '[title="Torvane Quillet"] kill'
sleep 0.5
# Window events with the time they arrived; the overlay is the only window
# the editor maps while it sits in the tray.
stdbuf -oL swaymsg -r -m -t subscribe '["window"]' | while IFS= read -r line; do echo "$(date +%s%N) $line"; done >"$tmp/events" &
pids+=($!)
sleep 0.3
count() { grep -c "\"change\": *\"$1\"" "$tmp/events" || true; }
for _ in $(seq "$runs"); do
  before=$(count new) closed=$(count close)
  start=$(date +%s%N)
  "$quillet" --capture rect
  for _ in $(seq 2000); do [ "$(count new)" -gt "$before" ] && break; sleep 0.002; done
  shown=$(grep "\"change\": *\"new\"" "$tmp/events" | tail -n1 | cut -d' ' -f1)
  echo $(( (shown - start) / 1000000 ))
  sleep 0.1
  wtype -k Escape
  for _ in $(seq 500); do [ "$(count close)" -gt "$closed" ] && break; sleep 0.01; done
  sleep 0.2
done | sort -n | awk '{ a[NR] = $1 } END { print "overlay after the command: median " a[int((NR + 1) / 2)] " ms, fastest " a[1] " ms, slowest " a[NR] " ms" }'
