#!/usr/bin/env bash
# A whole game in the Wayland window, on a Weston nested in Xvfb: the name
# typed and the level chosen by keys, letters picked with one drag, the
# submission recorded in the score file, Escape back to the menu and out by
# "Exit Game". The game maps no SDL library on the way.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
. "$(dirname "$0")/puzzle.sh" # the board's cells
focus=7a00e6

start_nested_wayland_game
wait_for_menu 60
# The Wayland window needs no SDL: neither its module nor libSDL2 is mapped.
! grep -E 'letrivo-sdl\.so|libSDL2' "/proc/$pid/maps" >/dev/null ||
  fail "the game on Wayland mapped $(grep -oE '[^ /]*(letrivo-sdl\.so|libSDL2)[^ ]*' "/proc/$pid/maps" | sort -u | tr '\n' ' ')"
xdotool key Down                       # a focus key on the menu: the player uses keys
enter_name "Way"
wait_for_pixel 154 250 "$focus" 10     # reached by Enter: the focus on "Easy" at once
xdotool key Return
wait_for_pixel 365 460 000000 20
wait_for_live_board 10

# Along the first four letters of the top row, a few pixels at a time, as
# a hand drags; while the button is held all four show as picked.
x0=$(cell_x 0) x1=$(cell_x 3) y=$(cell_y 0)
xdotool mousemove --window "$wid" "$x0" "$y"
sleep "$pointer_settle"
xdotool mousedown 1
for i in $(seq 12); do xdotool mousemove --window "$wid" $((x0 + (x1 - x0) * i / 12)) "$y"; done
for c in 0 3; do wait_for_pixel $(square_top "$c" 0) 000000 10; done
xdotool mouseup 1

click 425 460                          # Submit Solution
wait_for_score_file 30
line=$(sed -n 1p "$scores")
[[ "$line" =~ ^Way\ -?[0-9]+$ ]] || fail "the score file's first line is '$line'"
echo "the game on Wayland was recorded: $line"
wait_for_ink 440 12 30 484 10          # the result lines

park_pointer
xdotool key Escape                     # "Back to main menu" on the result
wait_for_menu 20
click 250 450                          # "Exit Game"
expect_exit 0
echo "keys and a drag played a game on Wayland; Exit Game ended it with status 0"
