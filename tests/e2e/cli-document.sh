#!/usr/bin/env bash
# quillet-cli opens a picture as the editor does, with its document file
# when there is one, prints what it holds and draws it; it says clearly
# when the picture, the document or the output fails. No command makes
# objects, so the documents here are a missing one and damaged ones.
# ImageMagick makes the input and compares the output.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
unset DISPLAY

. "$(dirname "$0")/lib.sh"

convert -size 64x48 gradient:red-blue -depth 8 "$tmp/in.png"

info=$("$cli" info "$tmp/in.png")
[ "$info" = "size 64 x 48
no document" ] || fail "info without document said: $info"

# Without a document the composition is the picture itself.
for out in out.png out.bmp; do
  "$cli" render "$tmp/in.png" "$tmp/$out"
  differing=$(compare -metric AE "$tmp/in.png" "$tmp/$out" null: 2>&1) || fail "$out differs in $differing pixels"
done
"$cli" render "$tmp/in.png" "$tmp/out.jpg"
[ "$(identify -format '%m %wx%h' "$tmp/out.jpg")" = "JPEG 64x48" ] || fail "JPEG output is wrong"

expect_error 1 'cannot read' "$cli" info "$tmp/missing.png"
expect_error 1 'cannot read' "$cli" render "$tmp/missing.png" "$tmp/x.png"
expect_error 2 'unknown output format' "$cli" render "$tmp/in.png" "$tmp/x.txt"
expect_error 1 . "$cli" render "$tmp/in.png" "$tmp/no-such-folder/x.png"
[ ! -e "$tmp/no-such-folder" ] || fail "an output folder was made"
expect_error 2 usage "$cli" render "$tmp/in.png"
expect_error 2 usage "$cli" info

# A document file too short for its own trailer, then one whose length
# cells point outside the file: both refused with the reader's reason.
printf 'abc' >"$tmp/in.png.qlda"
expect_error 1 'in.png.qlda.*damaged' "$cli" info "$tmp/in.png"
head -c 200 /dev/zero | tr '\0' '\377' >"$tmp/in.png.qlda"
printf '\377\311\232\073' >>"$tmp/in.png.qlda"
expect_error 1 'damaged' "$cli" render "$tmp/in.png" "$tmp/y.png"
[ ! -e "$tmp/y.png" ] || fail "a damaged document still wrote the output"
echo ok
