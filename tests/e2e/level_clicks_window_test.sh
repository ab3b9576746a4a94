#!/usr/bin/env bash
# The real window: a double-click on "Easy" and a click on the Submit spot
# while the board loads act on nothing; the board starts without a square.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"

start_game
wait_for_menu
enter_name "Dot"
# Easy, twice; the second press lands on the letter in column 10, row 5.
xdotool mousemove --window "$wid" 250 250 click --repeat 2 --delay 80 1
click 425 460                      # where "Submit Solution" will be
[ "$(pixel_at 365 460)" = ffffff ] || fail "the board was up before the clicks"
wait_for_live_board
click 50 150                       # a click on the live board acts, after any kept before it
deadline=$((SECONDS + patience_s))
until [ "$(pixel_at 40 150)" = 000000 ]; do
  [ $SECONDS -lt $deadline ] || fail "the board took no click (was it submitted while loading?)"
  sleep 0.1
done
[ "$(pixel_at 240 250)" = ffffff ] || fail "the double-click left a square on the new board"
[ "$(pixel_at 365 460)" = 000000 ] || fail "the click made while loading submitted the game"
echo "the board started with no square and not submitted"
"$XCLOSE" "$wid"
expect_exit 0
