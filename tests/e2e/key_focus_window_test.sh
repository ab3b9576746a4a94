#!/usr/bin/env bash
# The real window: the level chooser reached by keys alone (Start Game by
# Down and Enter, the name ended by Enter) shows its focus at once, and its
# first key acts: Down, then Enter, chooses Medium; the board reached by that
# Enter shows its cursor at once.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
focus=7a00e6

start_game
wait_for_menu
xdotool key Down Return # the first Down only shows the focus on Start Game
wait_for_name_prompt
xdotool type --delay 50 Foc
xdotool key Return
wait_for_chooser
wait_for_pixel 154 250 "$focus" # the ring on Easy, before any key
xdotool key Down Return
wait_for_pixel 365 460 000000
wait_for_pixel 43 150 "$focus" # the board's cursor on the top-left letter
wait_for_live_board
click 425 460 # Submit Solution
wait_for_score_file
line=$(sed -n 4p "$scores")
[ "${line%% *}" = Foc ] || fail "the game was not recorded as Medium: $(tr '\n' '|' <"$scores")"
echo "Down and Enter on the chooser reached by Enter chose Medium: $line"
wait_for_ink 440 12 30 484 # the result lines: the screen takes clicks again
click 350 525                 # Exit
expect_exit 0
