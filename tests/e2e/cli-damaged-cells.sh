#!/usr/bin/env bash
# Cells of a document file or a package that hold no number where the
# program reads one: quillet-cli opens the document with the cells'
# defaults, and lists a package with such a cell as damaged with an error
# line; it never aborts. The files are made here byte by byte; their
# zlib streams use stored (uncompressed) blocks.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
unset DISPLAY

. "$(dirname "$0")/lib.sh"

# byte N: the low 8 bits of N as one byte; le32 N: N as 4 bytes, little-endian.
byte() { printf "\\x$(printf %02x $(($1 & 255)))"; }
le32() { byte "$1"; byte $(($1 >> 8)); byte $(($1 >> 16)); byte $(($1 >> 24)); }
# zlib_stored IN: a zlib stream of IN (at most 65535 bytes) in one stored block.
zlib_stored() {
  local n a=1 b=0 value
  n=$(stat -c %s "$1")
  for value in $(od -An -v -tu1 "$1"); do a=$(((a + value) % 65521)); b=$(((b + a) % 65521)); done
  printf '\x78\x01\x01'
  byte "$n"; byte $((n >> 8)); byte $((~n)); byte $((~n >> 8))
  cat "$1"
  byte $((b >> 8)); byte "$b"; byte $((a >> 8)); byte "$a"
}
# cells N: N commas, which move the next cell N places on.
cells() { local i s=; for ((i = 0; i < $1; i++)); do s+=,; done; printf %s "$s"; }

convert -size 4x3 xc:white "$tmp/in.png"

# An older document (version 10: no end mark, no original picture block)
# whose canvas colour and transparency cells hold words, with an arrow
# whose old line kind cell holds one too. Its working picture is one red
# pixel as a 32-bit bitmap stream.
{ printf 'BM'; le32 58; le32 0; le32 54; le32 40; le32 1; le32 -1; printf '\x01\x00\x20\x00'; le32 0; le32 4
  le32 0; le32 0; le32 0; le32 0; printf '\x00\x00\xff\xff'; } >"$tmp/pixel.bmp"
zlib_stored "$tmp/pixel.bmp" >"$tmp/blocks"
picture_size=$(stat -c %s "$tmp/blocks")
# Arrow row of 60 cells: id, kind 2, box 0,0 to 1,1, old point kind (cell
# 30) 1 and old body kind (cell 35) a word.
row="1,2$(cells 9)0,0,1,1$(cells 17)1$(cells 5)arrow$(cells 24)"
table="#10,,$picture_size,,,,,,,,blue,,,,maybe#$row"
printf %s "$table" >>"$tmp/blocks"
le32 ${#table} >>"$tmp/blocks"
cp "$tmp/blocks" "$tmp/in.png.qlda"

info=$("$cli" info "$tmp/in.png" 2>"$tmp/err") || fail "info of a document with word cells failed: $(cat "$tmp/err")"
grep -q '^size 1 x 1$' <<<"$info" || fail "info did not read the document: $info"
grep -q '^arrow style 0 ' <<<"$info" || fail "the arrow did not keep its style: $info"
"$cli" render "$tmp/in.png" "$tmp/out.png" || fail "render of a document with word cells failed"
[ "$(identify -format '%wx%h' "$tmp/out.png")" = 1x1 ] || fail "render did not draw the document"

# A frame-pattern package whose one pattern holds a piece whose flag
# (cell 1) is a word: listed as damaged, without the row.
nested="#,,,,,,,,,#c,x$(cells 13)corner.png,,,,,"
{ printf %s "$nested"; le32 ${#nested}; } >"$tmp/nested"
zlib_stored "$tmp/nested" >"$tmp/frame2.dat"
outer="#p#0,0,Stars,,Stars,1$(cells 9)stars,$(stat -c %s "$tmp/frame2.dat"),"
{ printf %s "$outer"; le32 ${#outer}; printf '\0\0\0\0\0\0\0'; } >>"$tmp/frame2.dat"
expect_error 1 'frame2.dat.*damaged' "$cli" package list "$tmp/frame2.dat" --kind frame-patterns
echo ok
