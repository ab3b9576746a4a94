#!/usr/bin/env bash
# The real window: Shift tapped before each of five Rights makes one run of
# six letters, whether the Shift is held while each arrow goes down (Shift
# down, the arrow, Shift up) or let go before it and latched by the X
# server's own Sticky Keys; Enter ends the run, and the submission marks
# all six as picked.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle.sh" # square_top, wait_for_marked
focus=7a00e6
stickykeys="$(dirname "$XCLOSE")/stickykeys"
at_exit '"$stickykeys" off'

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
echo "Shift held over each of five Rights showed a run of six letters"

xdotool key Down Down Home # the cursor to the start of row 2
wait_for_pixel 43 190 "$focus"
"$stickykeys" on || fail "the X server took no Sticky Keys"
for _ in 1 2 3 4 5; do xdotool key shift; xdotool key Right; done
wait_for_pixel $((43 + 20 * 5)) 190 "$focus"
"$stickykeys" off
xdotool key Return
for c in 0 1 2 3 4 5; do wait_for_pixel $(square_top "$c" 2) 000000; done
[ "$(pixel_at $(square_top 6 2))" = ffffff ] || fail "the Sticky Keys run went past six letters"
echo "Shift latched by Sticky Keys before each of five Rights showed a run of six letters"

click 425 460 # Submit Solution
for r in 0 2; do
  for c in 0 1 2 3 4 5; do wait_for_marked "$c" "$r"; done
done
echo "the submission marked all twelve as picked"
wait_for_ink 440 12 30 484 # the result lines: the screen takes clicks again
click 350 525                 # Exit
expect_exit 0
