#!/usr/bin/env bash
# quillet-cli applies the editor's effects and filters to picture files and
# refuses unknown names and values out of range. ImageMagick makes the
# input and reads the output's pixels, as a decoder independent of ours.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
unset DISPLAY

. "$(dirname "$0")/lib.sh"
# pixel X Y FILE: "R,G,B,A" as 8-bit numbers
pixel() { convert "$3" -depth 8 -format "%[fx:int(255*u.p{$1,$2}.r+.5)],%[fx:int(255*u.p{$1,$2}.g+.5)],%[fx:int(255*u.p{$1,$2}.b+.5)],%[fx:int(255*u.p{$1,$2}.a+.5)]" info:; }

# Two pixels: (100, 150, 200) and opaque white.
convert -size 1x1 xc:'rgb(100,150,200)' xc:white +append -alpha set "$tmp/in.png"

"$cli" effect grayscale "$tmp/in.png" "$tmp/gray.png"
# (100 x 61 + 150 x 174 + 200 x 21) >> 8 = 142
[ "$(pixel 0 0 "$tmp/gray.png")" = "142,142,142,255" ] || fail "grayscale gave $(pixel 0 0 "$tmp/gray.png")"
[ "$(pixel 1 0 "$tmp/gray.png")" = "255,255,255,255" ] || fail "grayscale of white gave $(pixel 1 0 "$tmp/gray.png")"
"$cli" effect invert "$tmp/in.png" "$tmp/inv.bmp"
[ "$(pixel 0 0 "$tmp/inv.bmp")" = "155,105,55,255" ] || fail "invert gave $(pixel 0 0 "$tmp/inv.bmp")"

# Values in order, missing ones from the defaults; a seed repeats the noise.
"$cli" effect brightness -20 "$tmp/in.png" "$tmp/dark.png"
[ "$(pixel 0 0 "$tmp/dark.png")" = "80,130,180,255" ] || fail "brightness gave $(pixel 0 0 "$tmp/dark.png")"
convert -size 64x64 xc:gray "$tmp/grey.png"
"$cli" effect add-noise 40 1 "$tmp/grey.png" "$tmp/n1.png" --seed 5
"$cli" effect add-noise 40 1 "$tmp/grey.png" "$tmp/n2.png" --seed 5
cmp -s "$tmp/n1.png" "$tmp/n2.png" || fail "one seed gave two pictures"
"$cli" effect fade 10 1 "$tmp/grey.png" "$tmp/fade.png"
[ "$(pixel 0 5 "$tmp/fade.png" | cut -d, -f4)" = 23 ] || fail "fade left no transparency: $(pixel 0 5 "$tmp/fade.png")"
"$cli" effect blend-mode 100 '#FF0000' 21 "$tmp/in.png" "$tmp/red.png"
[ "$(pixel 0 0 "$tmp/red.png")" = "253,150,200,255" ] || fail "blend mode Red gave $(pixel 0 0 "$tmp/red.png")"
"$cli" effect style-sunny 100 "$tmp/in.png" "$tmp/sunny.png" --overlay "$tmp/grey.png"

"$cli" effect list >"$tmp/list"
grep -q '^  soften  *strength 1\.\.10 (3)' "$tmp/list" || fail "effect list does not show soften's value"
grep -q 'glow .*color #RRGGBB (#FFFFFF)' "$tmp/list" || fail "effect list does not show glow's colour"

expect_error 2 'unknown effect "sparkle"' "$cli" effect sparkle 5 "$tmp/in.png" "$tmp/o.png"
expect_error 2 'radius must be a whole number from 1 to 80, not "0"' "$cli" effect blur 0 "$tmp/in.png" "$tmp/o.png"
expect_error 2 'radius must be a whole number from 1 to 80, not "x"' "$cli" effect blur x "$tmp/in.png" "$tmp/o.png"
expect_error 2 'color must be a colour #RRGGBB' "$cli" effect glow 50 50 red "$tmp/in.png" "$tmp/o.png"
expect_error 2 'takes at most 1 values' "$cli" effect blur 3 4 "$tmp/in.png" "$tmp/o.png"
expect_error 2 'give it with --overlay' "$cli" effect style-snow 50 "$tmp/in.png" "$tmp/o.png"
expect_error 2 'seed must be' "$cli" effect add-noise 5 "$tmp/in.png" "$tmp/o.png" --seed 0
expect_error 2 'unknown output format' "$cli" effect invert "$tmp/in.png" "$tmp/o.xyz"
expect_error 2 'usage' "$cli" effect invert "$tmp/in.png"
expect_error 1 'cannot read' "$cli" effect invert "$tmp/missing.png" "$tmp/o.png"
[ ! -e "$tmp/o.png" ] || fail "a failed command wrote its output"
echo ok
