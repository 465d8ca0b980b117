# Shared by the e2e scripts: sourced after "tmp" names the script's temporary folder.

fail() { echo "FAIL: $*"; exit 1; }
# expect_error CODE TEXT COMMAND...: the command exits with CODE and says TEXT.
expect_error() {
  local code=$1 text=$2; shift 2
  local rc=0
  "$@" 2>"$tmp/err" || rc=$?
  [ "$rc" -eq "$code" ] || fail "$* exited $rc, not $code"
  grep -q "$text" "$tmp/err" || fail "$* did not say '$text': $(cat "$tmp/err")"
}
# sample_png NAME: the program's sample picture as the PNG $tmp/NAME (needs $cli).
sample_png() {
  "$cli" convert "$(dirname "${BASH_SOURCE[0]}")/../../resources/media/Sample.jpg" "$tmp/$1" >/dev/null
}

# --- waiting on conditions and finding widgets by name
# The editor writes where its shown widgets, menu entries and picture are to
# this file (app/WidgetMap.h): "X Y W H<tab>object name<tab>accessible
# name<tab>state", the state one of checked, unchecked, enabled, disabled.
export QUILLET_WIDGET_MAP="$tmp/widget-map.txt"

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# returns 1 if it has not after SECONDS.
wait_until() {
  local seconds=$1; shift
  local deadline=$(( $(date +%s%N) + seconds * 1000000000 ))
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
not() { ! "$@"; }
# widget_box NAME [STATES]: "X Y W H" of a shown widget or menu entry whose
# object name or accessible name is NAME and whose state is one of STATES
# ("checked|unchecked", say; any state when empty); fails when there is none.
widget_box() {
  awk -F'\t' -v name="$1" -v states="${2-}" '
    ($2 == name || $3 == name) && (states == "" || $4 ~ ("^(" states ")$")) { print $1; found = 1; exit }
    END { exit !found }' "$QUILLET_WIDGET_MAP" 2>/dev/null
}
# widget_at NAME [DX DY [STATES]]: the screen point DX, DY from the centre of
# widget NAME (its centre without them), once it shows (up to 20 s).
widget_at() {
  # Said on stderr: the caller reads the point from stdout.
  wait_until 20 widget_box "$1" "${4-}" >/dev/null || { echo "FAIL: no widget '$1' shows${4:+ ($4)}" >&2; exit 1; }
  local x y w h
  read -r x y w h < <(widget_box "$1" "${4-}")
  echo "$(( x + w / 2 + ${2:-0} )) $(( y + h / 2 + ${3:-0} ))"
}
# click_widget NAME [STATES]: a left click on its centre once it shows in
# one of STATES (by default, once it takes input).
click_widget() { xdotool mousemove --sync $(widget_at "$1" 0 0 "${2:-enabled|checked|unchecked}") click 1; }
# wait_widget NAME [STATES] and wait_gone NAME wait (up to 20 s) until it
# shows (in one of STATES) or has gone.
wait_widget() { wait_until 20 widget_box "$@" >/dev/null || fail "no widget '$1' shows${2:+ ($2)}"; }
wait_gone() { wait_until 20 not widget_box "$1" >/dev/null || fail "'$1' still shows"; }
# in_view DX DY: the screen point DX, DY from the centre of the picture view.
in_view() { widget_at PictureView "$1" "$2"; }
# on_picture X Y: where pixel X, Y of the picture shows (at 100 %).
on_picture() {
  local x y w h
  wait_widget Picture
  read -r x y w h < <(widget_box Picture)
  echo "$(( x + $1 )) $(( y + $2 ))"
}
# saved FILE COMMAND...: runs COMMAND (a save) and waits until FILE is written.
saved() {
  local file=$1 before; shift
  before=$(stat -c '%i %.9Y %s' "$file" 2>/dev/null || true)
  "$@"
  wait_until 20 bash -c '[ "$(stat -c "%i %.9Y %s" "$1" 2>/dev/null || true)" != "$2" ]' _ "$file" "$before" \
    || fail "$file was not written"
}

# start_editor PICTURE: starts $quillet on PICTURE ($pid) and waits until its
# window ($win) is shown, active and laid out.
start_editor() {
  local name; name=$(basename "$1")
  rm -f "$QUILLET_WIDGET_MAP"
  "$quillet" "$1" & pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "$name" | head -n1)
  [ -n "$win" ] || fail "no editor window for $name"
  xdotool windowactivate --sync "$win"
  wait_widget PictureView
  wait_until 20 map_settled || fail "the editor's widgets kept moving"
}
# map_settled: the widget map stays the same for 0.3 s.
map_settled() {
  local before; before=$(cat "$QUILLET_WIDGET_MAP" 2>/dev/null)
  sleep 0.3
  [ "$before" = "$(cat "$QUILLET_WIDGET_MAP" 2>/dev/null)" ]
}

# --- sessions of the editor on "$tmp/shot.png"
# The sample picture as the PNG the sessions work on; the editor and the
# temporary folder go when the script ends.
make_shot() {
  trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$tmp"' EXIT
  sample_png shot.png
}
start() { start_editor "$tmp/shot.png"; }
quit() {
  xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
  timeout 20 tail --pid="$pid" -f /dev/null || fail "the editor did not end"
}
# drag X1 Y1 X2 Y2: a left-button drag in screen coordinates (drag_picture
# takes pixels of the picture, as on_picture does).
drag_picture() {
  local from to
  from=$(on_picture "$1" "$2") to=$(on_picture "$3" "$4")
  drag $from $to
}
drag() {
  xdotool mousemove --sync "$1" "$2" mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove --sync $(( $1 + ($3 - $1) * step / 4 )) $(( $2 + ($4 - $2) * step / 4 ))
  done
  xdotool mouseup 1
  sleep 0.3
}
# A session that moves every object two pixels right and saves.
nudge_all_and_save() {
  start
  xdotool mousemove --sync $(in_view 0 0) click 1   # the view takes the keys
  saved "$tmp/shot.png" xdotool key --clearmodifiers ctrl+a Right Right ctrl+s
  quit
}
# click_tool NAME [DX DY]: a click on the tool button (a button that checks)
# of that accessible name, then waits until it shows checked. (click_tool X Y,
# a fixed place, is kept for older scripts.)
click_tool() {
  if [ $# -eq 2 ] && [[ $1$2 =~ ^[0-9]+$ ]]; then
    xdotool mousemove --sync "$1" "$2" click 1; sleep 0.2; return
  fi
  xdotool mousemove --sync $(widget_at "$1" "${2:-0}" "${3:-0}" 'checked|unchecked') click 1
  wait_widget "$1" checked
}
