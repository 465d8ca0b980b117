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
