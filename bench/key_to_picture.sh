#!/usr/bin/env bash
# How long a key takes to reach the picture on the real window: from the key
# (sent with XTest) to the changed pixels, for the menu's Down moving the
# focus ring, and on the board for Right moving the cursor and Space picking
# a letter. Prints the figures; needs an X server in DISPLAY.
# Usage: bench/key_to_picture.sh build/letrivo build/bench/xpresstime [rounds, at most 13]
set -euo pipefail
GAME=$(realpath "$1")
timer=$(realpath "$2")
rounds=${3:-10}
[ "$rounds" -le 13 ] || rounds=13
. "$(dirname "$0")/../tests/e2e/lib.sh"
focus=7a00e6

key_ms() { "$timer" key "$wid" "$@"; }

start_game
wait_for_menu
timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || true
key_ms Down 5 154,250=$focus >/dev/null # the first Down only shows the ring
menu=() at=0
for _ in $(seq "$rounds"); do
  sleep 0.1 # the game idle again, as a player's next key finds it
  next=$(((at + 1) % 5))
  menu+=("$(key_ms Down 5 154,$((250 + 50 * next))=$focus 154,$((250 + 50 * at))=ffffff)")
  at=$next
done

enter_name Bench
xdotool key e
wait_for_live_board
wait_for_pixel 43 150 "$focus" # reached by a key: the cursor shows on the top-left letter
right=() space=()
for c in $(seq "$rounds"); do
  sleep 0.1
  right+=("$(key_ms Right 5 $((43 + 20 * c)),150=$focus $((43 + 20 * (c - 1))),150=ffffff)")
  sleep 0.1
  space+=("$(key_ms space 5 $((50 + 20 * c)),141=000000)") # the square's top edge
done
echo "Key to changed picture, $rounds keys each (a display frame is 16.7 ms):"
echo "  menu, Down moves the focus ring:    ${menu[*]} ms"
echo "  board, Right moves the cursor:      ${right[*]} ms"
echo "  board, Space picks the letter:      ${space[*]} ms"
