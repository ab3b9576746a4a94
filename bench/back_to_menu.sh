#!/usr/bin/env bash
# How long "Back to main menu" takes on the real window: from the press to
# a fully drawn menu (both its top and bottom buttons drawn, the game's
# buttons and squares gone), on a fresh board and on a submitted full board
# (225 squares and the result lines). Prints the figures; needs an X server
# in DISPLAY. Usage: bench/back_to_menu.sh build/letrivo build/bench/xpresstime [rounds]
set -euo pipefail
GAME=$(realpath "$1")
timer=$(realpath "$2")
rounds=${3:-3}
. "$(dirname "$0")/../tests/e2e/lib.sh"

menu_drawn=(350,260=000000 150,460=000000 50,525=ffffff 450,525=ffffff 40,150=ffffff)

open_board() {
  click 250 250
  wait_for_name_prompt
  xdotool type --delay 20 "Bench"
  xdotool key Return
  wait_for_chooser
  click 250 250
  wait_for_live_board
}

fill_and_submit() {
  local cells=()
  for r in $(seq 0 14); do
    for c in $(seq 0 14); do cells+=($((50 + 20 * c)) $((150 + 20 * r))); done
  done
  "$timer" click "$wid" "${cells[@]}"
  wait_for_pixel 340 430 000000    # the last square, bottom right
  rm -f "$workdir/Highscores.txt"
  click 425 460
  local deadline=$((SECONDS + 60))
  until [ -f "$workdir/Highscores.txt" ] && [ "$(inked_in 440 12 30 484)" -gt 100 ]; do
    [ $SECONDS -lt $deadline ] || fail "the full board was never marked and scored"
    sleep 0.2
  done
}

back_ms() { "$timer" time "$wid" 150 525 60 "${menu_drawn[@]}"; }

start_game
wait_for_menu
fresh=() full=()
for _ in $(seq "$rounds"); do
  open_board
  fresh+=("$(back_ms)")
  wait_for_menu
  open_board
  fill_and_submit
  full+=("$(back_ms)")
  wait_for_menu
done
echo "Back to main menu, press to fully drawn menu, $rounds rounds:"
echo "  fresh board:           ${fresh[*]} ms"
echo "  submitted full board:  ${full[*]} ms"
