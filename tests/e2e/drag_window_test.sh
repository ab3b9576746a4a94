#!/usr/bin/env bash
# The real window: a whole hidden word picked with one drag along it, shown
# while the button is held, and counted correct by the submission.
set -euo pipefail
GAME=$1 XCLOSE=$2 PUZZLEAT=$3
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle.sh"

start_game
wait_for_menu
enter_name "Dee"
choose_level click 250 250   # Easy
wait_for_pixel 365 460 000000
wait_for_live_board
find_puzzle 1

x0=$(cell_x "$word_c0") y0=$(cell_y "$word_r0")
x1=$(cell_x "$word_c1") y1=$(cell_y "$word_r1")
xdotool mousemove --window "$wid" "$x0" "$y0" mousedown 1
# Over every letter of the word, a few pixels at a time, as a hand drags.
steps=$(((word_len - 1) * 4))
for i in $(seq "$steps"); do
  xdotool mousemove --window "$wid" $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
done
# While the button is held the whole word shows as picked.
wait_for_pixel $(square_top "$word_c1" "$word_r1") 000000
xdotool mouseup 1

click 425 460                          # Submit Solution
for i in $(seq 0 $((word_len - 1))); do
  c=$((word_c0 + (word_c1 - word_c0) * i / (word_len > 1 ? word_len - 1 : 1)))
  r=$((word_r0 + (word_r1 - word_r0) * i / (word_len > 1 ? word_len - 1 : 1)))
  wait_for_pixel $(square_top "$c" "$r") 55ff55      # green: correct
done
wait_for_score_file
line=$(sed -n 1p "$scores")
[ "$line" = "Dee $(word_only_score)" ] ||
  fail "the Easy best entry is '$line', expected 'Dee $(word_only_score)'"
echo "the word picked by one drag scored: $line"

click 350 525                          # Exit
expect_exit 0
