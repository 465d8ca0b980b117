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
  "$cli" convert "$(dirname "${BASH_SOURCE[0]}")/../../resources/Media/Sample.jpg" "$tmp/$1" >/dev/null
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
