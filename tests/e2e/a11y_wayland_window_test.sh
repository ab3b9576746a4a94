#!/usr/bin/env bash
# The kit's own Wayland window on the accessibility bus too, on a Weston
# nested in Xvfb: the menu's push buttons, the focus following the ring as
# keys move it, a help screen's labels and the menu again once it went.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
. "$(dirname "$0")/a11y.sh"
a11y_session "$@"
screen_lines() { sed -n 's/^    \([^ ]\)/\1/p' <<<"$tree"; }

start_own_xvfb 1280x1280x24
start_weston 1
listen_to_events
start_wayland_game
find_picture
timeout 10 xdotool windowfocus --sync "$wid" 2>/dev/null || true
park_pointer
wait_for_tree "^  frame 'Letrivo'" "^    push button 'Exit Game'"
[ "$(screen_lines)" = "push button 'Start Game'
push button 'Level Description'
push button 'How to play'
push button 'View Highscores'
push button 'Exit Game'" ] || fail "the menu reads: $(screen_lines)"
echo "the Wayland window's menu is on the bus"

xdotool key Down # shows the focus
wait_for_tree "^    push button 'Start Game' focused$"
xdotool key Down
wait_for_tree "^    push button 'Level Description' focused$"
wait_for_event "^focus push button 'Level Description'$"
xdotool key Return
wait_for_tree "^    label 'Description of levels:'" "^    push button 'Back to main menu'"
expect_not_in_tree "Start Game"
xdotool key Escape
wait_for_tree "^    push button 'Level Description' focused$"
expect_not_in_tree "Description of levels"
echo "the focus moved on the bus as the ring moved, and the help screen came and went"

click 250 450 # "Exit Game"
expect_exit 0
echo "the Wayland game was read as a screen reader reads it"
