#!/usr/bin/env bash
# The kit's title bar follows the keyboard's focus on Weston's desktop
# shell, on screens where nothing else moves: the menu, How to play and a
# game's result. On each, the focus goes to another window (Super+Tab) and
# back; the bar must turn light, then show again exactly the dark bar it
# showed before. Weston 10 sends "activated" only after a commit with a
# buffer, so a window that took in the focus's loss by a bare commit kept
# a light bar while it had the keyboard. Set LETRIVO_PICTURES to a folder
# to keep the bar's pictures there.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
export LC_ALL=C.UTF-8

# The lib's helpers find the game's logical pixels from its origin.
start_desktop_game
pictures=$(scratch_dir)
# The pointer rests on the panel, away from the bar, inside Weston's X
# window, which then takes the keys. Weston's pointer follows X's once
# X's enters its window from outside.
rest_pointer() {
  xdotool mousemove 1250 1250
  sleep "$pointer_settle"
  xdotool mousemove --window "$wid" 600 10
  sleep "$pointer_settle"
}
rest_pointer
# A second window, which takes the focus as it comes.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$wayland_socket weston-simple-shm >/dev/null 2>&1 &
owned_pids+=($!)

# The bar's picture, 500x28 above the content, into file $1.
bar_picture() {
  timeout 10 import -window "$wid" -crop "500x28+$origin_x+$((origin_y - 28))" +repage "$1" 2>/dev/null
}
# The red channel of the bar's top row, at five points across it: the
# other window may cover some of them.
bar_reds() {
  local x
  for x in 10 130 250 370 490; do
    local c
    c=$(device_pixel_at $((origin_x + x)) $((origin_y - 26)))
    [ -n "$c" ] && echo $((16#${c:0:2}))
  done
}
bar_light() { bar_reds | awk '$1 > 200 { n++ } END { exit !(n > 0) }'; }
bar_dark() { [ "$(bar_reds | awk '$1 < 64 { n++ } END { print n + 0 }')" -eq 5 ]; }
# How many pixels of two pictures differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print int($1) }'; }
# True once the bar's picture has stayed the same over two looks: $1.
bar_still() {
  local earlier="${1%.png}-earlier.png"
  bar_picture "$earlier" && sleep 0.3 && bar_picture "$1" && [ "$(differing "$earlier" "$1")" -eq 0 ]
}
switch_focus() { xdotool key super+Tab; }

focus_round_trip() {
  local screen=$1 before="$pictures/$1-active.png" after="$pictures/$1-after.png"
  deadline_s=$patience_s poll_until bar_dark || fail "$screen: the bar is not dark while the game has the focus"
  deadline_s=$patience_s poll_until bar_still "$before" || fail "$screen: the bar never stood still"
  switch_focus
  deadline_s=$patience_s poll_until bar_light || fail "$screen: the bar stayed dark with the focus elsewhere"
  bar_picture "$pictures/$screen-inactive.png"
  switch_focus
  same() { bar_picture "$after" && [ "$(differing "$before" "$after")" -eq 0 ]; }
  deadline_s=$patience_s poll_until same ||
    fail "$screen: with the focus back, $(differing "$before" "$after") of the bar's pixels differ from its dark picture"
  echo "$screen: the bar went light with the focus elsewhere and dark again, as before, when it came back"
  if [ -n "${LETRIVO_PICTURES:-}" ]; then cp "$pictures/$screen"-*.png "$LETRIVO_PICTURES/"; fi
}

# The other window has the focus now; the game takes it back.
deadline_s=$patience_s poll_until bar_light || fail "the bar stayed dark when the other window came"
switch_focus
wait_for_menu
expect_menu_drawn
focus_round_trip menu

rest_pointer
click 250 350 # "How to play"
wait_for_help_screen
focus_round_trip help

rest_pointer
click 250 550 # "Back to main menu"
wait_for_menu
rest_pointer
play_to_submit "Focus"
wait_for_ink 440 12 30 484 # the result lines
focus_round_trip result
