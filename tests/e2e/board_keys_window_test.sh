#!/usr/bin/env bash
# The real window, in an X server of its own: on a fresh board Enter only
# shows the cursor and then picks its letter, never submits; Shift held with
# five Rights picks six letters in one stroke; only Tab to "Submit Solution"
# and Enter submit.
set -euo pipefail
GAME=$1 XCLOSE=$2
here=$(dirname "$0")
. "$here/lib.sh"
focus=7a00e6

# The top edge of the selection square of cell (c, r).
square_at() { echo "$((50 + 20 * $1)) $((141 + 20 * $2))"; }

start_game
wait_for_menu
enter_name "Kay"
click 250 250 # Easy
wait_for_pixel 365 460 000000 20
wait_for_live_board 10
xdotool windowfocus --sync "$wid" 2>/dev/null || true

xdotool key Return # on the hidden cursor: shows it on the top-left letter
wait_for_pixel 43 150 "$focus" 5
xdotool key Return # picks that letter
wait_for_pixel $(square_at 0 0) 000000 5
[ ! -e "$workdir/Highscores.txt" ] || fail "Enter on the board submitted"
[ "$(pixel_at 365 460)" = 000000 ] || fail "Submit Solution is gone after Enter on the board"
xdotool key Return # and drops it again
wait_for_pixel $(square_at 0 0) ffffff 5
echo "Enter on a fresh board showed the cursor, picked and dropped its letter"

xdotool keydown shift key Right Right Right Right Right
# While Shift is held the run shows as it will be picked.
wait_for_pixel $(square_at 5 0) 000000 5
xdotool keyup shift
for c in 0 1 2 3 4 5; do wait_for_pixel $(square_at "$c" 0) 000000 5; done
[ "$(pixel_at $(square_at 6 0))" = ffffff ] || fail "the run went past six letters"
wait_for_pixel $((43 + 20 * 5)) 150 "$focus" 5 # the cursor on the sixth
echo "Shift and five Rights picked six letters"

xdotool key Tab Tab # through the words to "Submit Solution"
wait_for_pixel 369 460 "$focus" 5
[ ! -e "$workdir/Highscores.txt" ] || fail "submitted before Submit Solution was pressed"
xdotool key Return
wait_for_score_file 30
deadline=$((SECONDS + 20))
until [ "$(pixel_at $(square_at 5 0))" = 55ff55 ] || [ "$(pixel_at $(square_at 5 0))" = ff5555 ]; do
  [ $SECONDS -lt $deadline ] || fail "the sixth letter was not marked"
  sleep 0.2
done
echo "Tab to Submit Solution and Enter submitted: $(sed -n 1p "$scores")"
wait_for_ink 440 12 30 484 10 # the result lines
click 350 525 # Exit
expect_exit 0
