#!/usr/bin/env bash
# with-xvfb.sh COMMAND [ARG...]: runs COMMAND on a private Xvfb display with a
# window manager, with its own temporary home for the program's data.
set -euo pipefail
tmp=$(mktemp -d)
cleanup() { kill "${wm_pid:-}" "${x_pid:-}" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
x_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$tmp/display")"
openbox >/dev/null 2>&1 &
wm_pid=$!
# Windows mapped before the window manager has taken the screen may never be managed.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
mkdir -p "$HOME"
unset QT_QPA_PLATFORM
"$@"
