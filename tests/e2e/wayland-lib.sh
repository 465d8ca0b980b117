# Shared by the Wayland e2e scripts (run by with-sway.sh): sourced after
# lib.sh, with "tmp" naming the script's temporary folder.

size_of() { identify -format '%w %h\n' "$1"; }
colours_of() { convert "$1" -format '%k' info:; }
pixel_of() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
# same A B: the two pictures are equal pixel for pixel.
same() {
  local diff
  diff=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "$diff" = 0 ] || fail "$1 differs from $2 in $diff pixels ($(size_of "$1") / $(size_of "$2"))"
}
# wait_for CONDITION MESSAGE: up to 10 s for the shell CONDITION, else fail.
wait_for() {
  for _ in $(seq 200); do eval "$1" && return 0; sleep 0.05; done
  fail "$2"
}
# capture_to_clipboard CLI: captures go to the clipboard (row 7, cell 4 of
# the configuration) and closing into the tray asks nothing (property 66).
capture_to_clipboard() {
  mkdir -p "$XDG_DATA_HOME/Torvane/QuilletFre"
  printf '#%s-1#|||||||,,,,1\n' "$(printf ',%.0s' $(seq 66))" |
    "$1" table write "$XDG_DATA_HOME/Torvane/QuilletFre/Config.db" --verify
}
# start_window WINDOW [PICTURE]: the test window, waited for until it painted.
start_window() {
  : >"$tmp/window.out"
  "$@" >"$tmp/window.out" 2>&1 & pids+=($!)
  wait_for 'grep -q shown "$tmp/window.out"' "the test window did not show: $(cat "$tmp/window.out")"
}
