#!/usr/bin/env bash
# quillet-cli converts pictures and makes thumbnails without a display, and
# says clearly when it cannot. ImageMagick makes the input and checks the
# output, as a decoder independent of ours.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
unset DISPLAY

. "$(dirname "$0")/lib.sh"
# format and size; ImageMagick names BMPs by header version (BMP3, BMP)
describe() { identify -format '%m %wx%h' "$1" | sed 's/^BMP[0-9]/BMP/'; }
# unsigned little-endian 16-bit value at a byte offset
u16_at() { od -An -tu2 -j"$2" -N2 "$1" | tr -d ' '; }
byte_at() { od -An -tu1 -j"$2" -N1 "$1" | tr -d ' '; }
# whether a PNG carries alpha: RGBA or grey with alpha, or a palette with a
# transparency chunk (our PNGs take the smallest of these that holds them)
png_has_alpha() {
  case "$(byte_at "$1" 25)" in 4|6) return 0;; 3) grep -q tRNS "$1";; *) return 1;; esac
}

convert -size 400x300 gradient:red-blue -depth 8 -alpha set -channel A -fx 'i<20?0:1' "$tmp/in.png"

for target in out.bmp:BMP out.png:PNG out.jpg:JPEG out.jpeg:JPEG out.gif:GIF; do
  name=${target%%:*} format=${target##*:}
  "$cli" convert "$tmp/in.png" "$tmp/$name"
  [ "$(describe "$tmp/$name")" = "$format 400x300" ] || fail "$name is $(describe "$tmp/$name")"
done
png_has_alpha "$tmp/out.png" || fail "alpha of the input was dropped"
# A PNG with alpha, whatever form it took, becomes a BMP that keeps alpha.
"$cli" convert "$tmp/out.png" "$tmp/alpha.bmp"
[ "$(u16_at "$tmp/alpha.bmp" 28)" = 32 ] || fail "PNG with alpha became a $(u16_at "$tmp/alpha.bmp" 28)-bit BMP"
for bits in 1 4 8 16 24 32; do
  "$cli" convert "$tmp/in.png" "$tmp/d$bits.bmp" --option "$bits"
  [ "$(u16_at "$tmp/d$bits.bmp" 28)" = "$bits" ] || fail "--option $bits wrote $(u16_at "$tmp/d$bits.bmp" 28) bits"
  [ "$(describe "$tmp/d$bits.bmp")" = "BMP 400x300" ] || fail "$bits-bit BMP unreadable"
done
"$cli" convert "$tmp/in.png" "$tmp/rgb.png" --option 0
! png_has_alpha "$tmp/rgb.png" || fail "--option 0 kept alpha"
"$cli" convert "$tmp/out.jpg" "$tmp/back.png"
[ "$(describe "$tmp/back.png")" = "PNG 400x300" ] || fail "JPEG did not convert back"

# 400 x 300 into 150 x 150: the height 112.5 rounds to the even 112.
for mode in "" --exact; do
  "$cli" thumb "$tmp/in.png" "$tmp/t.png" 150 150 $mode
  [ "$(describe "$tmp/t.png")" = "PNG 150x112" ] || fail "thumb $mode is $(describe "$tmp/t.png")"
  png_has_alpha "$tmp/t.png" || fail "thumb $mode has no alpha"
done

# An opaque picture gives an opaque PNG, valid for libpng's own checker.
"$cli" thumb "$tmp/out.jpg" "$tmp/tj.png" 150 150
! png_has_alpha "$tmp/tj.png" || fail "thumb of a JPEG has alpha"
if command -v pngcheck >/dev/null; then
  pngcheck -q "$tmp/tj.png" "$tmp/t.png" "$tmp/out.png" || fail "pngcheck refused our PNGs"
fi

# Batches: many inputs into one folder, named by a pattern.
convert -size 320x200 gradient:green-yellow "$tmp/b1.jpg"
mkdir "$tmp/sub"; cp "$tmp/in.png" "$tmp/b2.png"; cp "$tmp/in.png" "$tmp/sub/b2.png"
"$cli" thumb "$tmp/b1.jpg" "$tmp/b2.png" --out "$tmp/thumbs" 64 64
[ "$(describe "$tmp/thumbs/b1.png")" = "PNG 64x40" ] || fail "batch thumb b1 is $(describe "$tmp/thumbs/b1.png")"
[ "$(describe "$tmp/thumbs/b2.png")" = "PNG 64x48" ] || fail "batch thumb b2 is $(describe "$tmp/thumbs/b2.png")"
"$cli" convert "$tmp/b1.jpg" "$tmp/b2.png" --out "$tmp/conv" --name '{name}-c.jpg'
[ "$(describe "$tmp/conv/b1-c.jpg")" = "JPEG 320x200" ] || fail "batch convert b1"
[ "$(describe "$tmp/conv/b2-c.jpg")" = "JPEG 400x300" ] || fail "batch convert b2"
expect_error 2 'would both be written' "$cli" thumb "$tmp/b2.png" "$tmp/sub/b2.png" --out "$tmp/dup" 64 64
[ ! -e "$tmp/dup" ] || fail "a refused batch made its folder"
expect_error 2 'no plain file name' "$cli" convert "$tmp/b1.jpg" --out "$tmp/conv" --name '../{name}.png'
expect_error 2 'must end in' "$cli" convert "$tmp/b1.jpg" --out "$tmp/conv" --name '{name}.xyz'
printf 'not a picture' >"$tmp/bad.png"
expect_error 1 'cannot read' "$cli" thumb "$tmp/bad.png" "$tmp/b1.jpg" --out "$tmp/mixed" 64 64
[ "$(describe "$tmp/mixed/b1.png")" = "PNG 64x40" ] || fail "one bad input stopped the others"

# A PNG header claiming 40000 x 40000 pixels, with no pixels behind it.
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x9c\x40\x00\x00\x9c\x40\x08\x06\x00\x00\x00\x51\x0c\x0e\x05\x00\x00\x00\x00\x49\x44\x41\x54\x35\xaf\x06\x1e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82' >"$tmp/huge.png"
printf 'not a picture' >"$tmp/garbage.png"
head -c 2000 "$tmp/out.jpg" >"$tmp/truncated.jpg"

expect_error 1 'too large: 40000 x 40000' "$cli" convert "$tmp/huge.png" "$tmp/o.png"
expect_error 1 'too large: 40000 x 40000' "$cli" thumb "$tmp/huge.png" "$tmp/o.png" 100 100
for bad in missing.png garbage.png truncated.jpg; do
  expect_error 1 'cannot read' "$cli" convert "$tmp/$bad" "$tmp/o.png"
  expect_error 1 'cannot read' "$cli" thumb "$tmp/$bad" "$tmp/o.png" 100 100 --exact
done
[ ! -e "$tmp/o.png" ] || fail "a failed command wrote its output"
expect_error 2 'unknown output format' "$cli" convert "$tmp/in.png" "$tmp/o.xyz"
expect_error 2 'unknown output format' "$cli" convert "$tmp/in.png" "$tmp/o.tiff"
expect_error 1 'cannot write' "$cli" convert "$tmp/in.png" "$tmp/no/such/folder/o.png"
expect_error 2 'usage' "$cli" convert "$tmp/in.png" "$tmp/o.png" --option
expect_error 2 'usage' "$cli" convert "$tmp/in.png"
expect_error 2 'WIDTH and HEIGHT' "$cli" thumb "$tmp/in.png" "$tmp/o.png" 0 10
expect_error 2 'WIDTH and HEIGHT' "$cli" thumb "$tmp/in.png" "$tmp/o.png" 100000 100000
echo ok
