#!/usr/bin/env bash
# quillet-cli and odd or hostile input: a FIFO or a device in place of a
# file is refused at once (it used to hang or read without end), pictures
# say why they cannot be read, names that are not UTF-8 are refused rather
# than written under another name, and a killed run leaves nothing new in
# the temporary folder.
set -euo pipefail
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
unset DISPLAY
export TMPDIR="$tmp/temp"
mkdir "$TMPDIR"

. "$(dirname "$0")/lib.sh"

# A hang is a failure, not a stuck test run.
run() { timeout 20 "$cli" "$@"; }

convert -size 64x48 gradient:red-blue -depth 8 "$tmp/in.png"
convert -size 64x48 gradient:red-blue "$tmp/in.jpg"

mkfifo "$tmp/f.png" "$tmp/f.db" "$tmp/f.pack"
expect_error 1 'not a regular file' run info "$tmp/f.png"
expect_error 1 'not a regular file' run convert "$tmp/f.png" "$tmp/o.png"
expect_error 1 'not a regular file' run table dump "$tmp/f.db"
expect_error 1 'not a regular file' run pack list "$tmp/f.pack"
ln -s /dev/zero "$tmp/in.png.qlda"
expect_error 1 'in.png.qlda.*not a regular file' run info "$tmp/in.png"
rm "$tmp/in.png.qlda"

# Why a picture cannot be read, with the format its content has.
printf 'not a picture at all' >"$tmp/text.png"
expect_error 1 'not a picture in a format' run convert "$tmp/text.png" "$tmp/o.png"
# Pictures of formats another image plugin could read (XPM, icon, SVG) are
# not opened, whatever their name says.
convert -size 8x6 xc:red "$tmp/x.xpm"
convert -size 8x6 xc:red "$tmp/x.ico"
printf '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"/>' >"$tmp/x.svg"
for other in xpm ico svg; do
  cp "$tmp/x.$other" "$tmp/$other.png"
  expect_error 1 'not a picture in a format the program opens' run convert "$tmp/$other.png" "$tmp/o.png"
done
head -c $(( $(stat -c %s "$tmp/in.jpg") / 2 )) "$tmp/in.jpg" >"$tmp/cut.jpg"
expect_error 1 'as a JPEG picture: it is damaged' run convert "$tmp/cut.jpg" "$tmp/o.png"

# Without a document, info tells the size from the header alone.
[ "$(run info "$tmp/in.png")" = "size 64 x 48
no document" ] || fail "info of a plain picture"

# A name that is not UTF-8 cannot be kept as it is: refused, nothing written.
expect_error 1 'not valid UTF-8' run convert "$tmp/in.png" "$tmp/o"$'\376'".png"
[ -z "$(find "$tmp" -maxdepth 1 -name 'o*.png')" ] || fail "a file was written under another name"

# A killed run (here blocked reading its standard input, a FIFO that no
# one writes) leaves only the program's own reused folder behind.
mkfifo "$tmp/stdin"
"$cli" table write "$tmp/t.db" <>"$tmp/stdin" &
blocked=$!
sleep 2
kill -KILL "$blocked"
wait "$blocked" || true
run info "$tmp/in.png" >/dev/null
left=$(ls -A "$TMPDIR")
[ "$left" = "quillet-cli-$(id -u)" ] || fail "the temporary folder holds: $left"
