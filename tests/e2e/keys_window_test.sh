#!/usr/bin/env bash
# The real window played by the keyboard alone: from the menu through the
# name, the level, one whole word picked with the arrows and Space, Tab to
# "Submit Solution" and Enter, the score file, back to the menu and out by
# Exit Game.
set -euo pipefail
GAME=$1 XCLOSE=$2 PUZZLEAT=$3
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle.sh"
focus=7a00e6

start_game
wait_for_menu
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key Return                 # shows the focus, which starts on "Start Game"
wait_for_pixel 154 250 "$focus"
xdotool key Return
wait_for_name_prompt
xdotool type --delay 50 "Kit"
xdotool key Return
wait_for_chooser
wait_for_pixel 154 250 "$focus"    # reached by Enter: the ring inside the Easy box at once
choose_level xdotool key Return
wait_for_pixel 365 460 000000      # the board is up with "Submit Solution"
wait_for_pixel 43 150 "$focus"     # and, reached by Enter, the cursor on the top-left letter
wait_for_live_board
xdotool key Tab                    # to the word list: the letters are read without the cursor
wait_for_pixel 43 150 ffffff
find_puzzle 1
xdotool key shift+Tab              # back to the grid, where the cursor was
wait_for_pixel 43 150 "$focus"

for _ in $(seq "$word_r0"); do xdotool key Down; done
for _ in $(seq "$word_c0"); do xdotool key Right; done
# Along the word in the order it is read.
if [ "$word_r0" = "$word_r1" ]; then
  step=Right && [ "$word_c1" -lt "$word_c0" ] && step=Left
else
  step=Down && [ "$word_r1" -lt "$word_r0" ] && step=Up
fi
xdotool key space
for _ in $(seq $((word_len - 1))); do xdotool key "$step" space; done
# The last letter's square, around the cursor's ring on it.
wait_for_pixel $(square_top "$word_c1" "$word_r1") 000000
wait_for_pixel $(($(cell_x "$word_c1") - 7)) "$(cell_y "$word_r1")" "$focus"

xdotool key Tab Tab                # from the grid through the words to "Submit Solution"
wait_for_pixel 369 460 "$focus"    # the ring inside its box
xdotool key Return
wait_for_score_file
line=$(sed -n 1p "$scores")
[ "$line" = "Kit $(word_only_score)" ] ||
  fail "the Easy best entry is '$line', expected 'Kit $(word_only_score)'"
echo "the word picked by keys scored: $line"
wait_for_ink 440 12 30 484         # the result lines

xdotool key Escape                 # "Back to main menu" on the result
wait_for_menu
wait_for_pixel 154 250 "$focus"    # left by a key: the focus shown on "Start Game"
xdotool key Up                     # wraps round to "Exit Game"
wait_for_pixel 154 450 "$focus"
xdotool key Return
expect_exit 0
