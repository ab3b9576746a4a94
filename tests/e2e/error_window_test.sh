#!/usr/bin/env bash
# The real window: a score file that cannot be read stops the game after
# Submit; the error message stands in the status line, alone, and the game
# ends with a failure status.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"

start_game
mkdir "$workdir/Highscores.txt"
wait_for_menu
enter_name "Err"
click 250 250
wait_for_live_board
click 425 460                      # Submit Solution
# "Please wait while your score is being calculated" at y 580 while marking.
deadline=$((SECONDS + patience_s))
until [ "$(inked_in 380 10 60 575)" -gt 100 ]; do
  [ $SECONDS -lt $deadline ] || fail "no wait message while the board was marked"
  sleep 0.1
done
# The error message in the status line at y 550, below the game's buttons.
deadline=$((SECONDS + patience_s))
until [ "$(inked_in 380 5 60 552)" -gt 100 ]; do
  [ $SECONDS -lt $deadline ] || fail "the error message never appeared"
  kill -0 "$pid" 2>/dev/null || fail "the game ended without showing the error message"
  sleep 0.1
done
left=$(inked_in 380 10 60 575)
[ "$left" -eq 0 ] || fail "the wait message stays under the error message ($left inked pixels at y 580)"
echo "the error stop's message replaced the status line"
expect_exit 1
