#!/usr/bin/env bash
# wayland-shortcuts-and-tray.sh QUILLET CLI FAKE_BUS: on sway with a private
# session bus (run by with-sway.sh --bus) and stand-ins for the portal's
# GlobalShortcuts and a tray watcher: the editor binds its capture
# shortcuts with their keys, puts its icon in the tray through
# StatusNotifierItem with the capture menu, closes into the tray, and an
# Activated signal of the full-screen shortcut captures the screen.
set -euo pipefail
quillet=$1 cli=$2 fake_bus=$3
tmp=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland-lib.sh"
editor_shown() { swaymsg -t get_tree | grep -q '"name": ".*Torvane Quillet'; }

capture_to_clipboard "$cli"

"$fake_bus" >"$tmp/bus.out" 2>&1 & pids+=($!)
wait_for 'grep -q ready "$tmp/bus.out"' "the stand-in services did not start: $(cat "$tmp/bus.out")"
"$quillet" >"$tmp/quillet.log" 2>&1 & pids+=($!)
wait_for 'grep -q bound "$tmp/bus.out"' "the editor bound no shortcuts: $(cat "$tmp/quillet.log")"
for shortcut in Torvane_HK_5=CTRL+SHIFT+s Torvane_HK_6=CTRL+SHIFT+m Torvane_HK_7=CTRL+SHIFT+a Torvane_HK_8=CTRL+SHIFT+f; do
  grep -q "$shortcut" "$tmp/bus.out" || fail "$shortcut was not bound: $(cat "$tmp/bus.out")"
done

# The tray icon is a StatusNotifierItem whose menu holds the captures.
wait_for 'grep -q "^tray " "$tmp/bus.out"' "no tray icon registered with the watcher"
item=$(sed -n 's/^tray //p' "$tmp/bus.out" | head -n1)
dbus-send --session --print-reply --dest="$item" /MenuBar com.canonical.dbusmenu.GetLayout \
  int32:0 int32:-1 array:string:label >"$tmp/menu.txt"
for label in "Capture Rectangle" "Capture Full Screen"; do
  grep -q "$label" "$tmp/menu.txt" || fail "the tray menu lacks $label: $(grep -o 'string "[^"]*"' "$tmp/menu.txt" | tr '\n' ' ')"
done

# Closed, the editor stays in the tray; the shortcut still captures.
wait_for editor_shown "no editor window"
swaymsg -q '[title="Torvane Quillet"] kill'
wait_for '! editor_shown' "the editor's window did not close into the tray"
kill -0 "${pids[1]}" || fail "closing the window ended the program although it has a tray icon"
dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
  org.quillet.test.Press string:Torvane_HK_8 >/dev/null
wait_for 'wl-paste -l 2>/dev/null | grep -q image/png' "the shortcut's press captured nothing: $(cat "$tmp/quillet.log")"
wl-paste -t image/png >"$tmp/full.png"
grim "$tmp/grim.png"
[ "$(size_of "$tmp/full.png")" = "$(size_of "$tmp/grim.png")" ] || fail "the capture is $(size_of "$tmp/full.png")"
editor_shown && fail "a capture to the clipboard showed the editor"
echo "the portal's shortcuts and the tray work"
