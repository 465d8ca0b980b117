#!/usr/bin/env bash
# quillet-cli packs files, lists and unpacks them, and refuses damaged packs.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/sub/深"
printf 'alpha' > "$tmp/src/a.txt"
head -c 100000 /dev/urandom > "$tmp/src/sub/b.bin"
: > "$tmp/src/sub/深/ü, 中|.txt"

"$cli" pack create "$tmp/p.pack" "$tmp/src" a.txt sub/b.bin 'sub/深/ü, 中|.txt'
[ "$(tail -c 3 "$tmp/p.pack" | od -An -tu1 | tr -s ' ')" = " 10 20 2" ] || { echo "wrong trailer"; exit 1; }
expected=$(printf '5\ta.txt\n100000\tsub/b.bin\n0\tsub/深/ü, 中|.txt')
[ "$("$cli" pack list "$tmp/p.pack")" = "$expected" ] || { echo "wrong listing"; exit 1; }

"$cli" pack extract "$tmp/p.pack" "$tmp/out"
diff -r "$tmp/src" "$tmp/out" || { echo "unpacked files differ"; exit 1; }

head -c -20 "$tmp/p.pack" > "$tmp/cut.pack"
if "$cli" pack extract "$tmp/cut.pack" "$tmp/cut" 2>"$tmp/err"; then echo "damaged pack accepted"; exit 1; fi
grep -q 'cut.pack' "$tmp/err"
if "$cli" pack create "$tmp/q.pack" "$tmp/src" missing.txt 2>"$tmp/err"; then echo "missing file accepted"; exit 1; fi
grep -q 'missing.txt' "$tmp/err"
[ ! -e "$tmp/q.pack" ] || { echo "pack written despite the error"; exit 1; }
if "$cli" pack create "$tmp/q.pack" "$tmp/src" ../escape.txt 2>"$tmp/err"; then
  echo "path out of the base accepted"; exit 1
fi
grep -q '"\.\."' "$tmp/err"
set +e; "$cli" pack 2>/dev/null; code=$?; set -e
[ "$code" = 2 ] || { echo "usage error gave $code"; exit 1; }
echo ok
