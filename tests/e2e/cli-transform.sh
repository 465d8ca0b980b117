#!/usr/bin/env bash
# quillet-cli transform turns, mirrors, resamples and recanvases pictures in
# the order given, and refuses sizes and values it cannot make. ImageMagick
# makes the input and reads the output, as a decoder independent of ours.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
unset DISPLAY

. "$(dirname "$0")/lib.sh"
size() { identify -format '%wx%h' "$1"; }
# the colour of one pixel as ImageMagick names it
pixel() { convert "$1" -alpha off -format "%[pixel:p{$2}]" info: | sed "s/^srgb(255,0,0)$/red/; s/^srgb(0,0,255)$/blue/; s/^srgb(255,255,255)$/white/"; }

# 200 x 100: red left half, blue right half.
convert -size 100x100 xc:red -size 100x100 xc:blue +append "$tmp/in.png"

"$cli" transform "$tmp/in.png" "$tmp/cw.png" --rotate -90
[ "$(size "$tmp/cw.png")" = 100x200 ] || fail "--rotate -90 gave $(size "$tmp/cw.png")"
# Clockwise: the left half goes to the top.
[ "$(pixel "$tmp/cw.png" 50,10)" = red ] || fail "clockwise turn put $(pixel "$tmp/cw.png" 50,10) on top"

"$cli" transform "$tmp/in.png" "$tmp/steps.png" --flip h --resize 100x50 --canvas 120x60
[ "$(size "$tmp/steps.png")" = 120x60 ] || fail "steps gave $(size "$tmp/steps.png")"
[ "$(pixel "$tmp/steps.png" 15,30)" = blue ] || fail "the mirror did not put blue on the left"
[ "$(pixel "$tmp/steps.png" 2,2)" = white ] || fail "new canvas of an opaque picture is not white"

"$cli" transform "$tmp/in.png" "$tmp/r45.png" --rotate 45
[ "$(size "$tmp/r45.png")" = 212x212 ] || fail "--rotate 45 gave $(size "$tmp/r45.png")"
[ "$(convert "$tmp/r45.png" -format '%[fx:p{0,0}.a]' info:)" = 0 ] || fail "the corners of a free turn are not transparent"

"$cli" transform "$tmp/in.png" "$tmp/same.png" --rotate 0
[ "$(convert "$tmp/in.png" "$tmp/same.png" -metric AE -compare -format '%[distortion]' info:)" = 0 ] \
  || fail "a turn by 0 changed pixels"

# A photo of 6000 x 4000 turned by 10 degrees has 33 megapixels, more than
# a picture may have to open, but it opened: the turn is not refused.
convert -size 6000x4000 xc:'#336699' "$tmp/photo.png"
"$cli" transform "$tmp/photo.png" "$tmp/turned.png" --rotate 10
[ "$(size "$tmp/turned.png")" = 6603x4981 ] || fail "--rotate 10 of 6000 x 4000 gave $(size "$tmp/turned.png")"

expect_error 1 "more than 30000000 pixels" "$cli" transform "$tmp/in.png" "$tmp/x.png" --resize 30000x30000
expect_error 2 "not a valid value" "$cli" transform "$tmp/in.png" "$tmp/x.png" --resize 0x10
expect_error 2 "not a valid value" "$cli" transform "$tmp/in.png" "$tmp/x.png" --flip diagonal
expect_error 2 "usage" "$cli" transform "$tmp/in.png" "$tmp/x.png" --shear 3
expect_error 1 "no such file\|not exist\|missing" "$cli" transform "$tmp/none.png" "$tmp/x.png" --rotate 90
[ ! -e "$tmp/x.png" ] || fail "a refused transform wrote a file"
echo ok
