#!/usr/bin/env bash
# The real window: a whole game with real clicks and keys, up to its result
# and the score file.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"

start_game
wait_for_menu
enter_name "Eve"
click 250 250                      # Easy
wait_for_pixel 365 460 000000      # the board is up with "Submit Solution"
wait_for_live_board

click 50 150                       # the top-left letter
wait_for_pixel 40 150 000000       # its selection square
click 70 150                       # its neighbour, whose right edge is at x 80
wait_for_pixel 80 145 000000
click 70 150                       # deselected again
wait_for_pixel 80 145 ffffff

click 425 460                      # Submit Solution
# The picked letter turns green or red; the missed letters get black squares.
deadline=$((SECONDS + patience_s))
until [ "$(pixel_at 40 150)" = 55ff55 ] || [ "$(pixel_at 40 150)" = ff5555 ]; do
  [ $SECONDS -lt $deadline ] || fail "the board was not marked (pixel is $(pixel_at 40 150))"
  sleep 0.2
done
# The score is recorded once the whole board is marked, then the result
# lines appear below the board.
wait_for_score_file
inked() { pixels_in 440 12 30 484 | awk '$1 + $2 + $3 < 384 { n++ } END { print n + 0 }'; }
deadline=$((SECONDS + patience_s))
until [ "$(inked)" -gt 100 ]; do   # "Number of correct letters not chosen: ..." at y 490
  [ $SECONDS -lt $deadline ] || fail "no result lines on screen"
  sleep 0.2
done
line=$(sed -n 1p "$scores")
case "$line" in
  "Eve "*) ;;
  *) fail "the Easy best entry is '$line', expected Eve's score" ;;
esac
score=${line#Eve }
# One letter picked: +10 if it is a word letter, -3 if not; every other word
# letter (40 to 90 of them on Easy) costs 2.
[ "$score" -le 10 ] && [ "$score" -ge -183 ] || fail "recorded score $score is impossible"
echo "game played to its result; Highscores.txt holds: $line"

click 350 525                      # Exit
expect_exit 0
