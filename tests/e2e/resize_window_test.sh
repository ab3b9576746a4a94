#!/usr/bin/env bash
# The real window resized by the player: the picture is drawn again at the
# largest scale that fits, centred, presses in it land on the logical
# buttons, and a press in the white margin is outside every band.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

resize_to() {
  xdotool windowsize "$wid" "$1" "$2"
  local size want="$1 $2"
  window_resized() { size=$(window_size); [ "$size" = "$want" ]; }
  deadline_s=$patience_s poll_until window_resized || fail "the window stayed at $size after a resize to $1x$2"
  place_in_window "$1" "$2"
  expect_menu_drawn 30
}

open_how_to_play_and_return() {
  click 250 350
  wait_for_help_screen
  showing_how_to_play || fail "the press on How to play opened another screen at ${1}"
  click 250 550
  wait_for_menu
}

start_own_xvfb 2400x1800x24
start_game
xdotool windowmove "$wid" 0 0
wait_for_menu

resize_to 1000 1200
expect_sharp_banner
open_how_to_play_and_return 1000x1200
echo "1000x1200: the menu drawn at scale 2 answered in the scaled picture"

resize_to 900 600
open_how_to_play_and_return 900x600
# Device x 175 is in the left margin; taken without the picture's offset it
# would be logical x 175, inside "How to play". The press after it, on "Level
# Description", must then open that screen and not How to play.
device_click 100 350
device_click 175 350
click 250 300
wait_for_help_screen
! showing_how_to_play || fail "a press in the margin opened How to play"
click 250 550
wait_for_menu
echo "900x600: the picture centred at x 200 answered in it and ignored the margin"

"$XCLOSE" "$wid"
expect_exit 0
