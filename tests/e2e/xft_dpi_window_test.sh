#!/usr/bin/env bash
# The real window on an X screen whose desktop asks for 192 dpi: a window of
# 1000x1200 device pixels with the menu drawn at twice the size, crisp, and
# answering presses at device coordinates.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_own_xvfb 2400x1800x24
echo 'Xft.dpi: 192' | xrdb -nocpp -merge
start_game
read -r w h <<<"$(window_size)"
[ "$w $h" = "1000 1200" ] || fail "window is ${w}x${h}, expected 1000x1200"
place_in_window "$w" "$h"
wait_for_menu
expect_menu_drawn
expect_sharp_banner

device_click 500 700               # "How to play"
wait_for_help_screen
showing_how_to_play || fail "the press at (500, 700) did not open How to play"
device_click 500 1100              # "Back to main menu"
wait_for_menu
echo "menu at 2x answered presses at (500, 700) and (500, 1100)"

"$XCLOSE" "$wid"
expect_exit 0
