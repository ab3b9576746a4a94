#!/usr/bin/env bash
# The real window: the keypad's arrows, Home and End with Num Lock off act
# as the arrows, Home and End, on the menu and on the board; with Num Lock
# on the keypad types digits.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle.sh" # square_top, wait_for_marked
focus=7a00e6

numlock_on() { xset q | grep -q 'Num Lock: *on'; }

start_game
wait_for_menu
xdotool windowfocus --sync "$wid" 2>/dev/null || true
! numlock_on || xdotool key Num_Lock
xdotool key Return # shows the focus on "Start Game"
wait_for_pixel 154 250 "$focus"
xdotool key KP_Down
wait_for_pixel 154 300 "$focus"
xdotool key KP_Up
wait_for_pixel 154 250 "$focus"
echo "the keypad's Down and Up moved the menu's focus"

xdotool key Return
wait_for_name_prompt
xdotool key Num_Lock
numlock_on || fail "Num Lock did not come on"
xdotool key KP_2 KP_7 Num_Lock
numlock_on && fail "Num Lock did not go off"
xdotool key Return
wait_for_chooser
wait_for_pixel 154 250 "$focus"
xdotool key Return # Easy
wait_for_pixel 43 150 "$focus"
wait_for_live_board
xdotool key KP_End
wait_for_pixel $((43 + 20 * 14)) 150 "$focus"
xdotool key KP_Home KP_Down KP_Right space
wait_for_pixel $(square_top 1 1) 000000
echo "the keypad's End, Home, Down and Right moved the board's cursor"

click 425 460 # Submit Solution
wait_for_score_file
line=$(sed -n 1p "$scores")
[ "${line%% *}" = 27 ] || fail "the keypad with Num Lock on did not type 27: '$line'"
echo "with Num Lock on the keypad typed the name: $line"
wait_for_ink 440 12 30 484 # the result lines: the screen takes clicks again
click 350 525                 # Exit
expect_exit 0
