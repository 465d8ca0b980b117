#!/usr/bin/env bash
# quillet-cli reads the text of a picture (all of it, a rectangle, or word
# by word with boxes) and redacts the secrets in it, naming the package
# when the recognition data is missing and refusing pictures over the
# pixel limit. ImageMagick draws the input.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
unset DISPLAY

. "$(dirname "$0")/lib.sh"

convert -size 640x70 xc:white -font DejaVu-Sans -pointsize 15 -fill '#222222' \
  -annotate +10+25 'Mail bob.jones@example.com or call +1 415 555 0132' \
  -annotate +10+55 'Second line of ordinary words' "$tmp/in.png"

text=$("$cli" ocr "$tmp/in.png" --lang en)
[ "$text" = "Mail bob.jones@example.com or call +1 415 555 0132
Second line of ordinary words" ] || fail "ocr read: $text"
second=$("$cli" ocr "$tmp/in.png" --lang en --rect 0 36 640 34)
[ "$second" = "Second line of ordinary words" ] || fail "ocr --rect read: $second"
boxes=$("$cli" ocr "$tmp/in.png" --lang en --boxes)
[ "$(printf '%s\n' "$boxes" | wc -l)" -eq 13 ] || fail "ocr --boxes gave: $boxes"
printf '%s\n' "$boxes" | awk -F'\t' 'NF != 7 || $1 < 1 || $4 <= 0 || $5 <= 0 { bad = 1 } END { exit bad }' \
  || fail "ocr --boxes lines are not line, box, confidence, word: $boxes"
printf '%s\n' "$boxes" | grep -q $'^1\t.*\tMail$' || fail "the first word is not on line 1: $boxes"

covered=$("$cli" redact "$tmp/in.png" "$tmp/out.png" --lang en)
printf '%s\n' "$covered" | grep -q $'^email\t.*\t\*\{19\}om$' || fail "no masked e-mail line: $covered"
printf '%s\n' "$covered" | grep -q $'^phone\t.*\t\*\{13\}32$' || fail "no masked phone line: $covered"
[ "$(printf '%s\n' "$covered" | wc -l)" -eq 2 ] || fail "redact covered: $covered"
[ ! -e "$tmp/out.png.qlda" ] || fail "a document was written for a picture without one"
after=$("$cli" ocr "$tmp/out.png" --lang en)
case "$after" in *example*|*415*) fail "the secrets are still readable: $after" ;; esac
case "$after" in *Mail*ordinary*) ;; *) fail "the ordinary words went too: $after" ;; esac

# Only the kinds asked for, and the user's words.
only=$("$cli" redact "$tmp/in.png" "$tmp/words.png" --kinds phone --words ordinary --style mosaic)
[ "$(printf '%s\n' "$only" | cut -f1 | sort | tr '\n' ' ')" = "phone word " ] || fail "--kinds/--words covered: $only"

expect_error 2 'outside the picture' "$cli" ocr "$tmp/in.png" --rect 700 0 10 10
expect_error 2 'lang takes' "$cli" ocr "$tmp/in.png" --lang fr
expect_error 2 'unknown kind' "$cli" redact "$tmp/in.png" "$tmp/x.png" --kinds email,secrets
expect_error 2 'unknown output format' "$cli" redact "$tmp/in.png" "$tmp/x.txt"
expect_error 2 usage "$cli" ocr
expect_error 1 'cannot read' "$cli" ocr "$tmp/missing.png"

mkdir "$tmp/no-data"
TESSDATA_PREFIX="$tmp/no-data" expect_error 1 'install the package tesseract-ocr-eng' "$cli" ocr "$tmp/in.png" --lang en
TESSDATA_PREFIX="$tmp/no-data" expect_error 1 'tesseract-ocr-chi-sim' "$cli" redact "$tmp/in.png" "$tmp/x.png" --lang zh
[ ! -e "$tmp/x.png" ] || fail "a picture was written without the recognition data"

convert -size 6000x6000 xc:white "$tmp/huge.png"
expect_error 1 'too large' "$cli" ocr "$tmp/huge.png"
expect_error 1 'too large' "$cli" redact "$tmp/huge.png" "$tmp/x.png"
echo ok
