#!/usr/bin/env bash
# quillet-cli on a gallery whose item table was overwritten: the command
# fails saying so and keeps the file aside, the next one works with the
# pictures recovered; adding prints each line as soon as its picture is in;
# a gallery without backups says so.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.sh"
export XDG_DATA_HOME="$tmp/data"
g="$tmp/gallery"
sample_png shot.png
printf 'not a picture' > "$tmp/note.png"

# Lines as they come: the refusal of the second file stands between the
# two pictures that were added.
"$cli" gallery add "$tmp/shot.png" "$tmp/note.png" "$tmp/shot.png" --gallery "$g" >"$tmp/both" 2>&1 || true
sed -n 2p "$tmp/both" | grep -q 'note.png' || fail "lines were held back: $(cat "$tmp/both")"

# The pictures went to category 1; its table is overwritten.
head -c 300 /dev/zero | tr '\0' x > "$g/1.dat"
cp "$g/1.dat" "$tmp/damaged"
expect_error 1 'damaged' "$cli" gallery list --gallery "$g" >/dev/null
cmp -s "$g/1.dat.old" "$tmp/damaged" || fail "the damaged table was not kept aside"
"$cli" gallery list --gallery "$g" > "$tmp/list"
grep -qE $'\t2\t(Recovered Pictures|找回的图片)$' "$tmp/list" || fail "the pictures were not recovered: $(cat "$tmp/list")"
[ "$("$cli" gallery add "$tmp/shot.png" --gallery "$g" | cut -f1)" = 3 ] || fail "the next number is not 3"
cmp -s "$g/1.dat.old" "$tmp/damaged" || fail "the kept table was written over"

[ -z "$("$cli" gallery restore --list --gallery "$g")" ] || fail "backups listed where none was made"
expect_error 1 'no backup' "$cli" gallery restore --gallery "$g"
expect_error 2 'not a date' "$cli" gallery restore yesterday --gallery "$g"
echo ok
