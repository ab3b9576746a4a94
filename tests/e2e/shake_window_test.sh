#!/usr/bin/env bash
# The real window, in an X server of its own, at scale 1: a click whose
# pointer shakes 2 pixels across the edge between two letters picks the
# pressed letter alone, as a drag starts only past 8 pixels; a move of 9
# is a drag and picks both.
set -euo pipefail
GAME=$1 XCLOSE=$2
here=$(dirname "$0")
. "$here/lib.sh"

square_at() { echo "$((50 + 20 * $1)) $((141 + 20 * $2))"; }

# Presses at ($1, $2), moves to ($3, $4) and lets go there.
shaky_click() {
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
  xdotool mousemove --window "$wid" "$3" "$4"
  xdotool mouseup 1
}

start_game
wait_for_menu
enter_name "Sam"
click 250 250 # Easy
wait_for_pixel 365 460 000000 20
wait_for_live_board 10

shaky_click 59 190 61 190 # across the edge of columns 0 and 1, row 2
wait_for_pixel $(square_at 0 2) 000000 5
shaky_click 150 199 150 201 # across the edge of rows 2 and 3, column 5
wait_for_pixel $(square_at 5 2) 000000 5
# A later press shows that both shakes are over; then neither neighbour
# may have been picked.
click 250 430 # column 10, row 14
wait_for_pixel $(square_at 10 14) 000000 5
[ "$(pixel_at $(square_at 1 2))" = ffffff ] || fail "the shake across columns picked a second letter"
[ "$(pixel_at $(square_at 5 3))" = ffffff ] || fail "the shake across rows picked a second letter"
echo "2-pixel shakes across a letter's edge picked the pressed letter alone"

shaky_click 59 250 68 250 # 9 pixels along row 5: a drag
wait_for_pixel $(square_at 0 5) 000000 5
wait_for_pixel $(square_at 1 5) 000000 5
echo "a move of 9 pixels dragged over both letters"

click 350 525 # Exit
expect_exit 0
