#!/usr/bin/env bash
# with-sway.sh [--bus|--portal] SCRIPT [ARG...]: runs the bash SCRIPT beside
# a private headless sway with one output of $SWAY_OUTPUT (640x480 unless
# set), its own runtime folder and temporary home. --bus gives it a private
# session bus; --portal one that carries the desktop portal with its
# wlroots backend, started before SCRIPT.
#
# sway refuses to run as root: as root the compositor and the script run as
# "nobody", with the script and the programs it is given (arguments that
# are executable files) copied where that user can read them, since a build
# folder under root's home is closed to others.
set -euo pipefail
bus=
case "${1:-}" in --bus | --portal) bus=$1; shift ;; esac
for tool in sway grim swaymsg; do
  command -v "$tool" >/dev/null || { echo "with-sway: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d /tmp/quillet-sway.XXXXXX)
chmod 755 "$tmp"
cleanup() {
  [ -n "${sway_pid:-}" ] && kill "$sway_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# The script, its library and its programs where the test user reads them.
mkdir -p "$tmp/bin" "$tmp/e2e"
cp "$here"/*.sh "$tmp/e2e/"
[ "$(cd "$(dirname "$1")" && pwd)" = "$here" ] || cp "$1" "$tmp/e2e/"
script="$tmp/e2e/$(basename "$1")"; shift
args=()
for arg in "$@"; do
  if [ -f "$arg" ] && [ -x "$arg" ]; then
    cp "$arg" "$tmp/bin/"
    args+=("$tmp/bin/$(basename "$arg")")
  else
    args+=("$arg")
  fi
done
for data in Media Skin; do
  for arg in "$@"; do
    [ -d "$(dirname "$arg")/$data" ] && { cp -r "$(dirname "$arg")/$data" "$tmp/bin/"; break; }
  done
done

mkdir -p "$tmp/run" "$tmp/home" "$tmp/data" "$tmp/config" "$tmp/cache"
chmod 700 "$tmp/run"
cat >"$tmp/sway.conf" <<CONF
output HEADLESS-1 resolution ${SWAY_OUTPUT:-640x480} position 0 0
default_border none
default_floating_border none
focus_follows_mouse no
CONF
[ -n "${as_user[*]}" ] && chown -R nobody:nogroup "$tmp"

env_vars=(
  PATH=/usr/local/bin:/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run"
  XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
  XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway LANG=C.UTF-8
)
"${as_user[@]}" env -i "${env_vars[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$tmp/sway.conf" >"$tmp/sway.log" 2>&1 &
sway_pid=$!
wayland_socket() { find "$tmp/run" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n1; }
for _ in $(seq 100); do
  ls "$tmp/run"/sway-ipc.*.sock >/dev/null 2>&1 && [ -n "$(wayland_socket)" ] && break
  kill -0 "$sway_pid" 2>/dev/null || { echo "with-sway: sway did not start:" >&2; cat "$tmp/sway.log" >&2; exit 1; }
  sleep 0.05
done
swaysock=$(ls "$tmp/run"/sway-ipc.*.sock 2>/dev/null | head -n1)
[ -n "$swaysock" ] || { echo "with-sway: sway did not start:" >&2; cat "$tmp/sway.log" >&2; exit 1; }

run=("${as_user[@]}" env -i "${env_vars[@]}" WAYLAND_DISPLAY="$(wayland_socket)" SWAYSOCK="$swaysock" QT_QPA_PLATFORM=wayland)
if [ -n "$bus" ]; then
  for tool in dbus-run-session dbus-send pipewire /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-wlr \
    /usr/libexec/xdg-desktop-portal-gtk; do
    [ -x "$(command -v "$tool")" ] || { echo "with-sway: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  done
  # The wlroots portal backend needs PipeWire running for its screen casts,
  # or it does not start at all; the portal's Screenshot needs the GTK
  # backend's Access beside it. The portal's first start can take seconds
  # on a busy machine: it is started and waited for before the script.
  cat >"$tmp/with-pipewire.sh" <<'INNER'
pipewire >/dev/null 2>&1 & pw=$!
trap 'kill $pw 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break; sleep 0.05; done
if [ "$1" = --portal ]; then
  dbus-send --session --print-reply --reply-timeout=60000 --dest=org.freedesktop.portal.Desktop \
    /org/freedesktop/portal/desktop org.freedesktop.DBus.Properties.Get \
    string:org.freedesktop.portal.Screenshot string:version >/dev/null
fi
shift
bash "$@"
INNER
  [ -n "${as_user[*]}" ] && chown nobody:nogroup "$tmp/with-pipewire.sh"
  "${run[@]}" dbus-run-session -- bash "$tmp/with-pipewire.sh" "$bus" "$script" "${args[@]}"
else
  "${run[@]}" bash "$script" "${args[@]}"
fi
