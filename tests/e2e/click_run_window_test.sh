#!/usr/bin/env bash
# The real window: a click on a letter puts the keyboard cursor there, and
# Shift with three Rights goes on from the clicked letter: the four letters
# show as picked when Shift is let go, and the submission marks all four.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle.sh" # square_top, wait_for_marked
focus=7a00e6

start_game
wait_for_menu
enter_name "Clic"
click 250 250 # Easy
wait_for_pixel 365 460 000000
wait_for_live_board
xdotool windowfocus --sync "$wid" 2>/dev/null || true

click "$(cell_x 2)" "$(cell_y 12)"
wait_for_pixel $(square_top 2 12) 000000
xdotool keydown shift key Right Right Right keyup shift
wait_for_pixel $((43 + 20 * 5)) $((150 + 20 * 12)) "$focus" # the cursor on the fourth
for c in 2 3 4 5; do wait_for_pixel $(square_top "$c" 12) 000000; done
[ "$(pixel_at $(square_top 6 12))" = ffffff ] || fail "the run went past four letters"
echo "a click, then Shift and three Rights, showed the four letters picked"

click 425 460 # Submit Solution, which ends the run
for c in 2 3 4 5; do wait_for_marked "$c" 12; done
echo "the submission marked all four as picked"
wait_for_ink 440 12 30 484 # the result lines: the screen takes clicks again
click 350 525                 # Exit
expect_exit 0
