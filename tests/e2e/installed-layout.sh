#!/usr/bin/env bash
# installed-layout.sh CMAKE BUILD_DIR: installs the build into a temporary
# root as a package would (prefix /usr), checks the layout and the desktop
# files with their validators, and runs the installed programs, which must
# find their own files in the installed place.
set -euo pipefail
cmake=$1 build=$2
tmp=$(mktemp -d)
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.sh"

root=$tmp/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" || { cat "$tmp/install.log"; fail "install"; }
usr=$root/usr
id=com.torvane.Quillet

for f in bin/quillet bin/quillet-cli; do
  [ -x "$usr/$f" ] || fail "$f is not an installed executable"
done
for f in share/quillet/Media/Sample.jpg share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/man/man1/quillet.1.gz share/man/man1/quillet-cli.1.gz share/doc/quillet/copyright; do
  [ -s "$usr/$f" ] || fail "$f is missing"
done
for size in 16 24 32 48 64 128 256; do
  identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -qx "${size}x$size" ||
    fail "the ${size}x$size icon is missing or of another size"
done
ls "$usr/share/quillet/Skin/"*.skn >/dev/null || fail "no colour schemes installed"
[ ! -e "$usr/bin/Media" ] || fail "media installed beside the executables"

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop file"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" ||
  { cat "$tmp/appstream.log"; fail "metainfo"; }
xmllint --noout "$usr/share/mime/packages/$id.xml" || fail "MIME type file"
grep -q "^Icon=$id$" "$usr/share/applications/$id.desktop" || fail "desktop file names another icon"

# The manual page renders without warnings and names every command of the help.
cli=$usr/bin/quillet-cli
"$cli" --help >"$tmp/help" || fail "installed quillet-cli --help"
grep -q '^usage: quillet-cli' "$tmp/help" || fail "quillet-cli --help printed no usage"
zcat "$usr/share/man/man1/quillet-cli.1.gz" | LC_ALL=C.UTF-8 groff -man -ww -Tutf8 >"$tmp/man" 2>"$tmp/man.err"
[ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err"; fail "manual page warnings"; }
sed -n 's/^  \([a-z]\+\)\( [a-z|]\+\)\?.*/\1\2/p' "$tmp/help" | sed 's/ [A-Z].*//' | sort -u >"$tmp/commands"
[ -s "$tmp/commands" ] || fail "no commands read from the help"
sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g' "$tmp/man" >"$tmp/man.txt"
while read -r command; do
  grep -qF -- "$command" "$tmp/man.txt" || fail "the manual page lacks \"$command\""
done <"$tmp/commands"

# The installed editor finds its media: a first start copies the sample
# picture from it and opens that copy.
quillet=$usr/bin/quillet
"$quillet" & pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name 'Sample2\.jpg' | head -n1)
[ -n "$win" ] || fail "the installed editor did not open its sample picture"
cmp "$HOME/Torvane/Sample2.jpg" "$usr/share/quillet/Media/Sample.jpg" || fail "sample picture"
quit
echo "installed layout complete; $(wc -l <"$tmp/commands") commands in the manual page"
