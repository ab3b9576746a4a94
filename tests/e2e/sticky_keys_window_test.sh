#!/usr/bin/env bash
# The real window: Shift tapped before each of five Rights, as Sticky Keys
# send them (Shift down, the arrow, Shift up), makes one run of six
# letters; Enter ends it, and the submission marks all six as picked.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle.sh" # square_top, wait_for_marked
focus=7a00e6

start_game
wait_for_menu
enter_name "Stic"
click 250 250 # Easy
wait_for_pixel 365 460 000000
wait_for_live_board
xdotool windowfocus --sync "$wid" 2>/dev/null || true

xdotool key Right # the board was reached by a click: this shows the cursor
wait_for_pixel 43 150 "$focus"
for _ in 1 2 3 4 5; do xdotool keydown shift key Right keyup shift; done
wait_for_pixel $((43 + 20 * 5)) 150 "$focus" # the cursor on the sixth letter
xdotool key Return                               # ends the run
for c in 0 1 2 3 4 5; do wait_for_pixel $(square_top "$c" 0) 000000; done
[ "$(pixel_at $(square_top 6 0))" = ffffff ] || fail "the run went past six letters"
echo "Shift tapped before each of five Rights showed a run of six letters"

click 425 460 # Submit Solution
# Marked, a picked letter's square turns green or red.
for c in 0 1 2 3 4 5; do wait_for_marked "$c" 0; done
echo "the submission marked all six as picked"
wait_for_ink 440 12 30 484 # the result lines: the screen takes clicks again
click 350 525                 # Exit
expect_exit 0
