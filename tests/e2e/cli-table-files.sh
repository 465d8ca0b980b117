#!/usr/bin/env bash
# quillet-cli writes and reads table files, and says clearly when it cannot.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
text='#v,13#1,a|2,中文'
for flag in "" "--verify"; do
  printf '%s\n' "$text" | "$cli" table write "$tmp/t.db" $flag
  [ "$("$cli" table dump "$tmp/t.db" $flag)" = "$text" ] || { echo "round trip failed ($flag)"; exit 1; }
done
if "$cli" table dump "$tmp/missing.db" 2>"$tmp/err"; then echo "missing file accepted"; exit 1; fi
grep -q 'cannot read' "$tmp/err"
printf 'plain' > "$tmp/bad.db"
if "$cli" table dump "$tmp/bad.db" --verify 2>"$tmp/err"; then echo "bad verify code accepted"; exit 1; fi
grep -q 'verify code' "$tmp/err"
if "$cli" table write "$tmp/no/such/dir/t.db" </dev/null 2>"$tmp/err"; then echo "unwritable path accepted"; exit 1; fi
grep -q 'cannot write' "$tmp/err"
echo ok
