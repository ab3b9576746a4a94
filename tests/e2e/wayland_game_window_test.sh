#!/usr/bin/env bash
# A whole game in the Wayland window, on a Weston nested in Xvfb: the name
# typed and the level chosen by keys, a hidden word picked with one drag
# along it, the submission counted in the score file, and the way out by
# keys again (Escape to the menu, Up round to "Exit Game", Enter).
set -euo pipefail
GAME=$1 XCLOSE=$2 PUZZLEAT=$3
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
. "$(dirname "$0")/puzzle.sh"
focus=7a00e6

start_own_xvfb 1280x1280x24
start_weston 1
start_wayland_game
find_picture
# Weston passes keys on once its X window has the focus; given it now, the
# game has its keyboard long before the first key.
timeout 10 xdotool windowfocus --sync "$wid" 2>/dev/null || true
park_pointer
wait_for_menu 60
enter_name "Way"
xdotool key Down                       # shows the focus on "Easy"
wait_for_pixel 154 250 "$focus" 10
choose_in_known_second xdotool key Return
wait_for_pixel 365 460 000000 20
wait_for_live_board 10
find_puzzle 1

x0=$(cell_x "$word_c0") y0=$(cell_y "$word_r0")
x1=$(cell_x "$word_c1") y1=$(cell_y "$word_r1")
xdotool mousemove --window "$wid" "$x0" "$y0"
sleep "$pointer_settle"
xdotool mousedown 1
steps=$(((word_len - 1) * 4))
for i in $(seq "$steps"); do
  xdotool mousemove --window "$wid" $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
done
wait_for_pixel $(square_top "$word_c1" "$word_r1") 000000 10
xdotool mouseup 1

click 425 460                          # Submit Solution
wait_for_score_file 30
line=$(sed -n 1p "$scores")
[ "$line" = "Way $(word_only_score)" ] ||
  fail "the Easy best entry is '$line', expected 'Way $(word_only_score)'"
echo "the word picked by one drag on Wayland scored: $line"
wait_for_ink 440 12 30 484 10          # the result lines

park_pointer
xdotool key Escape                     # "Back to main menu" on the result
wait_for_menu 20
xdotool key Up                         # shows the focus on "Start Game"
wait_for_pixel 154 250 "$focus" 5
xdotool key Up                         # and wraps round to "Exit Game"
wait_for_pixel 154 450 "$focus" 5
xdotool key Return
expect_exit 0
echo "keys and a drag played a game on Wayland; Enter on Exit Game ended it with status 0"
