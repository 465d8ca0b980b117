#!/usr/bin/env bash
# quillet-cli adds pictures to a gallery, lists and exports them; two adders
# running at once never share a number or lose a row.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data"
g="$tmp/gallery"
"$cli" convert "$(dirname "$0")/../../resources/media/Sample.jpg" "$tmp/shot.png"
printf 'not a picture' > "$tmp/note.png"

[ "$("$cli" gallery add "$tmp/shot.png" --gallery "$g" | cut -f1)" = 1 ] || { echo "first number is not 1"; exit 1; }
"$cli" gallery list --gallery "$g" | grep -q $'^2\t0\t' || { echo "default categories missing"; exit 1; }
if "$cli" gallery add "$tmp/note.png" --gallery "$g" 2>"$tmp/err"; then echo "non-picture accepted"; exit 1; fi
grep -q 'note.png' "$tmp/err"
if "$cli" gallery add "$tmp/shot.png" --gallery "$g" --category Nowhere 2>"$tmp/err"; then
  echo "unknown category accepted"; exit 1
fi

# Two processes at once, fifty pictures each.
files=(); for i in $(seq 50); do files+=("$tmp/shot.png"); done
"$cli" gallery add "${files[@]}" --gallery "$g" > "$tmp/a" &
"$cli" gallery add "${files[@]}" --gallery "$g" > "$tmp/b" &
wait
[ "$(cat "$tmp/a" "$tmp/b" | cut -f1 | sort -u | wc -l)" = 100 ] || { echo "numbers shared"; exit 1; }
current=$("$cli" gallery list --gallery "$g" | awk -F'\t' '$2 == 101 { print $3 }')
[ -n "$current" ] || { echo "rows lost"; "$cli" gallery list --gallery "$g"; exit 1; }

"$cli" gallery export 77 "$tmp" --gallery "$g" > /dev/null
cmp "$tmp/77.png" "$tmp/shot.png" || { echo "export differs"; exit 1; }
if "$cli" gallery export 500 "$tmp/x.png" --gallery "$g" 2>/dev/null; then echo "missing picture exported"; exit 1; fi
set +e; "$cli" gallery 2>/dev/null; code=$?; set -e
[ "$code" = 2 ] || { echo "usage error gave $code"; exit 1; }
echo ok
