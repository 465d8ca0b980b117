#!/usr/bin/env bash
# quillet-cli print cuts a tall picture into A4 pages of a PDF; pdfinfo, a
# reader independent of ours, counts them.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
unset DISPLAY

. "$(dirname "$0")/lib.sh"
pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }

convert -size 200x3000 gradient:red-blue "$tmp/tall.png"
convert -size 300x200 xc:green "$tmp/short.png"

# 3000 pixels at 96 dpi are 9375 dots at 300 dpi; A4 has 3508 - 2 x 96 dots
# between the default margins: 1061 rows a page, so 3 pages.
"$cli" print "$tmp/tall.png" "$tmp/tall.pdf" >/dev/null
[ "$(pages "$tmp/tall.pdf")" = 3 ] || fail "tall picture printed on $(pages "$tmp/tall.pdf") pages"
pdfinfo "$tmp/tall.pdf" | grep -q 'A4' || fail "pages are not A4"
"$cli" print "$tmp/short.png" "$tmp/short.pdf" >/dev/null
[ "$(pages "$tmp/short.pdf")" = 1 ] || fail "short picture printed on $(pages "$tmp/short.pdf") pages"
# Slices that divide the height evenly: no empty page after them.
for n in 1 3 4 7; do
  "$cli" print "$tmp/tall.png" "$tmp/s$n.pdf" --slices $n --margins 5 >/dev/null
  [ "$(pages "$tmp/s$n.pdf")" = $n ] || fail "--slices $n gave $(pages "$tmp/s$n.pdf") pages"
done

# Refusals leave an earlier file as it was.
cp "$tmp/short.pdf" "$tmp/keep.pdf"
expect_error 1 'margins are wider than the page' "$cli" print "$tmp/tall.png" "$tmp/keep.pdf" --margins 150
cmp -s "$tmp/short.pdf" "$tmp/keep.pdf" || fail "a refused print changed the earlier PDF"
expect_error 2 'must end in .pdf' "$cli" print "$tmp/tall.png" "$tmp/out.png"
expect_error 2 'slices' "$cli" print "$tmp/tall.png" "$tmp/out.pdf" --slices 0
expect_error 1 'missing.png' "$cli" print "$tmp/missing.png" "$tmp/out.pdf"
# The PDF goes through a link only to a regular file; a FIFO or a device
# named (or linked to) as the output is never replaced.
mkfifo "$tmp/fifo.pdf"
ln -s /dev/null "$tmp/null.pdf"
ln -s "$tmp/fifo.pdf" "$tmp/to-fifo.pdf"
ln -s "$tmp/short.pdf" "$tmp/to-short.pdf"
for out in fifo.pdf null.pdf to-fifo.pdf; do
  expect_error 1 'not a regular file\|no regular file' "$cli" print "$tmp/tall.png" "$tmp/$out"
done
[ -p "$tmp/fifo.pdf" ] && [ -L "$tmp/null.pdf" ] && [ -c /dev/null ] || fail "a refused print replaced what was there"
"$cli" print "$tmp/tall.png" "$tmp/to-short.pdf" >/dev/null
[ -L "$tmp/to-short.pdf" ] && [ "$(pages "$tmp/short.pdf")" = 3 ] || fail "the print did not go through the link"
echo "cli print: ok"
