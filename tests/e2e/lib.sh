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
# start_editor PICTURE: starts $quillet on PICTURE ($pid) and waits until its
# window ($win) is shown and active.
start_editor() {
  local name; name=$(basename "$1")
  "$quillet" "$1" & pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "$name" | head -n1)
  [ -n "$win" ] || fail "no editor window for $name"
  xdotool windowactivate --sync "$win"
  sleep 1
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
# drag X1 Y1 X2 Y2: a left-button drag in screen coordinates.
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
  xdotool mousemove --sync 640 500 click 1   # the view takes the keys
  xdotool key --clearmodifiers ctrl+a Right Right ctrl+s
  sleep 1
  quit
}
# The tool buttons sit at fixed places in the maximised window.
click_tool() { xdotool mousemove --sync "$1" "$2" click 1; sleep 0.2; }
