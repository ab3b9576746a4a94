#!/usr/bin/env bash
# The real window: a drag down a column that then slides right, off the
# column and off the board, keeps the column: it picks the four letters of
# the column it passed, not the diagonal that its end lies on.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle.sh" # square_top, wait_for_marked

start_game
wait_for_menu
enter_name "Drag"
click 250 250 # Easy
wait_for_pixel 365 460 000000
wait_for_live_board

x=$(cell_x 3)
xdotool mousemove --window "$wid" "$x" "$(cell_y 5)" mousedown 1
# Down the column from row 5 to row 8, a few pixels at a time.
for y in $(seq $(($(cell_y 5) + 4)) 4 "$(cell_y 8)"); do xdotool mousemove --window "$wid" "$x" "$y"; done
wait_for_pixel $(square_top 3 8) 000000 # the column shows as picked
# Then right along row 8 and off the board.
for x in $(seq $(($(cell_x 3) + 5)) 5 360); do xdotool mousemove --window "$wid" "$x" "$(cell_y 8)"; done
xdotool mouseup 1

click 425 460 # Submit Solution
for r in 5 6 7 8; do wait_for_marked 3 "$r"; done
for cr in "4 6" "5 7" "6 8"; do
  # shellcheck disable=SC2086
  [[ ! "$(pixel_at $(square_top $cr))" =~ ^(55ff55|ff5555)$ ]] || fail "the drag picked ($cr), off its column"
done
echo "the drag that slid off its column picked the column"
wait_for_ink 440 12 30 484 # the result lines: the screen takes clicks again
click 350 525                 # Exit
expect_exit 0
