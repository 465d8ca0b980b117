#!/usr/bin/env bash
# with-xvfb.sh COMMAND [ARG...]: runs COMMAND on a private Xvfb display with a
# window manager, with its own temporary home for the program's data.
set -euo pipefail
tmp=$(mktemp -d)
stop_x() { kill "${wm_pid:-}" "${x_pid:-}" 2>/dev/null || true; wait 2>/dev/null || true; }
trap 'stop_x; rm -rf "$tmp"' EXIT

# Activation needs the window manager's list of supported hints, which it
# announces after taking the screen; windows mapped before that may never be
# managed.
wm_ready() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW; }
alive() { kill -0 "$1" 2>/dev/null; }

# Servers started side by side can race for a display number, and a window
# manager may then find no server to talk to: start both again when that happens.
start_x() {
  : >"$tmp/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
  x_pid=$!
  for _ in $(seq 300); do [ -s "$tmp/display" ] && break; alive "$x_pid" || return 1; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$tmp/display")"
  openbox >"$tmp/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 300); do
    wm_ready && return 0
    alive "$wm_pid" && alive "$x_pid" || return 1
    sleep 0.1
  done
  return 1
}
for attempt in 1 2 3 4 5; do
  start_x && break
  stop_x
  [ "$attempt" -lt 5 ] || { echo "with-xvfb: no display with a window manager:" >&2; cat "$tmp/xvfb.log" "$tmp/openbox.log" >&2; exit 1; }
done

export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
mkdir -p "$HOME"
unset QT_QPA_PLATFORM
# An X11 session, even when the tests run inside a Wayland desktop.
unset WAYLAND_DISPLAY
export XDG_SESSION_TYPE=x11
"$@"
