#!/usr/bin/env bash
# The real window, in an X server of its own: back on the menu the focus is
# on the button that opened the screen, drawn when that screen was left by a
# key: on "Level Description" after Escape, and hidden after a click on Back.
set -euo pipefail
GAME=$1 XCLOSE=$2
here=$(dirname "$0")
. "$here/lib.sh"
focus=7a00e6

start_game
wait_for_menu
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key Down # shows the focus on "Start Game"
wait_for_pixel 154 250 "$focus" 5
xdotool key Down Return # "Level Description"
wait_for_help_screen
xdotool key Escape
wait_for_menu 20
wait_for_pixel 154 300 "$focus" 5
[ "$(pixel_at 154 250)" = ffffff ] || fail "a second ring is on Start Game"
echo "after Escape the focus is back on Level Description"

xdotool key Return # the shown focus takes Enter at once
wait_for_help_screen
showing_how_to_play && fail "Enter on the focus opened How to play"
click 250 550 # Back, by a click this time
wait_for_menu 20
wait_for_pixel 154 300 ffffff 5
xdotool key Return # on the hidden focus: only shows it, where it was
wait_for_pixel 154 300 "$focus" 5
[ "$(pixel_at 150 550)" = ffffff ] || fail "Enter on the hidden focus opened a screen"
echo "after a click on Back the focus was hidden, and Enter only showed it"

click 250 450 # Exit Game
expect_exit 0
