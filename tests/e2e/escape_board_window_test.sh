#!/usr/bin/env bash
# The real window: on a running board Escape drops an open run, picking
# nothing, and otherwise does nothing: the Space after it picks the
# cursor's letter and the game goes on, as no key leaves a running game.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle.sh" # square_top
focus=7a00e6

start_game
wait_for_menu
enter_name "Esc"
click 250 250 # Easy
wait_for_pixel 365 460 000000
wait_for_live_board
xdotool windowfocus --sync "$wid" 2>/dev/null || true

xdotool key Right # shows the cursor on the top-left letter
wait_for_pixel 43 150 "$focus"
xdotool keydown shift key Right Right keyup shift
wait_for_pixel $(square_top 2 0) 000000 # the run shows
xdotool key Escape
for c in 0 1 2; do wait_for_pixel $(square_top "$c" 0) ffffff; done
echo "Escape dropped the open run"

xdotool key space # picks the cursor's letter
wait_for_pixel $(square_top 2 0) 000000
xdotool key Escape space # with no run open: Escape does nothing, Space drops the letter
wait_for_pixel $(square_top 2 0) ffffff
[ "$(pixel_at 365 460)" = 000000 ] || fail "Escape and Space left the board"
[ ! -e "$workdir/Highscores.txt" ] || fail "Escape and Space ended the game"
[ "$(pixel_at 54 525)" != "$focus" ] || fail "Escape put the focus on Back to main menu"
echo "Escape, then Space, left the player on the board"
click 350 525 # Exit
expect_exit 0
