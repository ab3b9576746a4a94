#!/usr/bin/env bash
# The real window under Openbox on a 640x480 screen, where even scale 1 does
# not fit: the game opens smaller than its units, wholly on the screen, and
# plays there. A letter takes a press and shows its square, and the menu's
# "Exit Game" ends the game.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
. "$(dirname "$0")/desktop.sh"

# At a fractional scale a 2-unit outline covers its pixels only in part, so
# the screens are known by the ink of their button edges, not by black.
wait_for_menu_ink() { wait_for_ink 4 10 148 455; }  # "Exit Game"
wait_for_board() { wait_for_ink 4 10 363 455; }     # "Submit Solution"
board_gone() { [ "$(inked_in 4 10 363 455)" -eq 0 ]; }

start_own_xvfb 640x480x24
start_openbox
start_game
expect_frame_on_screen 640 480
place_in_settled_window
awk -v s="$scale" 'BEGIN { exit !(s < 1) }' || fail "the picture is at scale $scale on a 640x480 screen"
wait_for_menu_ink
echo "picture at scale $scale, origin ($origin_x, $origin_y)"

enter_name "Eve"
click 250 250                      # Easy
wait_for_board
wait_for_live_board
[ "$(inked_in 3 12 39 144)" -eq 0 ] || fail "ink between the first two letters before a press"
click 50 150                       # the top-left letter
wait_for_ink 3 12 39 144           # the left edge of its selection square
echo "a press on a letter at scale $scale selected it"

click 150 525                      # "Back to main menu"
deadline_s=$patience_s poll_until board_gone || fail "Back to main menu did not leave the board"
wait_for_menu_ink
click 250 450                      # "Exit Game"
expect_exit 0
echo "Exit Game ended the game at scale $scale"
