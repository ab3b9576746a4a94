#!/usr/bin/env bash
# The real window, in an X server of its own: Enter held down for 1.6 s,
# long past the desktop's repeat delay (660 ms, then 25 a second), acts once.
# Held on the menu it opens the name entry and no more; held at the name
# entry it reaches the level chooser, which still waits for its choice.
set -euo pipefail
GAME=$1 XCLOSE=$2
here=$(dirname "$0")
. "$here/lib.sh"
focus=7a00e6

hold_enter() {
  xdotool keydown Return
  sleep 1.6 # the hold itself: the desktop repeats the key meanwhile
  xdotool keyup Return
}

start_game
wait_for_menu
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key Down # shows the focus on "Start Game"
wait_for_pixel 154 250 "$focus" 5
hold_enter
wait_for_name_prompt
# Still at the name entry: a typed letter shows past the prompt, which ends
# left of x 232, and the chooser's "Hard" is not drawn.
xdotool type --delay 50 Q
wait_for_ink 28 12 233 244 10
[ "$(inked_in 30 12 235 344)" -eq 0 ] || fail "the held Enter went on past the name entry"
echo "a held Enter on the menu stopped at the name entry"

hold_enter
wait_for_chooser
# The chooser still waits: reached by a key, it shows its focus on Easy,
# where the board would have no ring, and nowhere else.
wait_for_pixel 154 250 "$focus" 5
wait_for_pixel 154 300 ffffff 5
wait_for_pixel 154 350 ffffff 5
echo "a held Enter at the name entry stopped at the level chooser"

click 250 300 # Medium
wait_for_live_board 30
click 150 525 # Back to main menu
wait_for_menu 20
click 250 450 # Exit Game
expect_exit 0
[ ! -e "$workdir/Highscores.txt" ] || fail "a score was recorded"
