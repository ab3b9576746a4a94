#!/usr/bin/env bash
# The real window: clicks made during the title banner, on the spots where
# "Exit Game" and "Level Description" are drawn later, act on nothing; the
# menu waits for the player and serves the next click as usual.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"

start_game
click 250 450
for _ in 1 2 3; do click 250 300; done
# Still the banner: the clicks were made before the menu was shown.
[ "$(pixel_at 150 460)" = ffffff ] || fail "the menu was up before the clicks; the banner was too short to test"
wait_for_menu
click 250 350                      # How to play
deadline=$((SECONDS + patience_s))
until [ "$(pixel_at 150 550)" = 000000 ]; do # its back button: the menu had waited for this click
  kill -0 "$pid" 2>/dev/null || fail "the game ended: the click on Exit Game during the banner acted"
  [ $SECONDS -lt $deadline ] || fail "How to play never opened"
  sleep 0.1
done
click 250 550
wait_for_menu
echo "clicks during the banner were dropped; the menu waited for the player"
"$XCLOSE" "$wid"
expect_exit 0
