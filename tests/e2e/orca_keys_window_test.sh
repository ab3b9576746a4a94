#!/usr/bin/env bash
# Orca's own commands on the game, heard in its debug log's "SPEECH OUTPUT"
# lines: where-am-I (KP_Enter) on the board says where the focus is and
# picks nothing; flat review (KP_Up, KP_Prior, KP_Home) reads the menu line
# by line; say-all (KP_Add) reads How to play and Level Description to
# their last lines; a name typed beyond ASCII is echoed; and an Orca
# started again after a crash finds the game. On the X11 window, or with "wayland" after the game's
# own arguments, on the kit's Wayland window in a Weston nested in Xvfb.
# Orca runs without speech and in English (LC_ALL=C.UTF-8); the keypad's
# commands need Num Lock off, as the X server starts.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
session=${3:-x11}
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
. "$(dirname "$0")/a11y.sh"
. "$(dirname "$0")/orca.sh"
orca_available "the Orca test"
a11y_session "$@"

home=${LETRIVO_ORCA_HOME:-$(scratch_dir)}
log=$home/orca.log
# Each utterance in its quotes.
said() { utterances "$log" "'"; }

if [ "$session" = wayland ]; then
  start_own_xvfb 1280x1280x24
  start_weston 1
  start_wayland_game
  find_picture
  park_pointer
else
  own_display
  start_game
fi
timeout 10 xdotool windowfocus --sync "$wid" 2>/dev/null || true
wait_for_tree "^    push button 'Exit Game'"
launch_orca "$home"

mark_heard
xdotool key Down
wait_for_speech "'Start Game (push )?button\.'"
xdotool key KP_Up KP_Prior KP_Home
wait_for_speech "'Level Description'"
wait_for_speech "'Start Game'"
show_heard "flat review of the menu (KP_Up, KP_Prior, KP_Home)"

# Orca crashes and a new one comes: it finds the game and hears its keys.
kill -KILL "$orca_pid"
wait "$orca_pid" 2>/dev/null || true
: >"$log"
launch_orca "$home"
mark_heard
xdotool key Down
wait_for_speech "'Level Description (push )?button\.'"
xdotool key KP_Enter
wait_for_speech "'Level Description (push )?button\.'"
expect_not_in_tree "Description of levels" # KP_Enter pressed nothing
show_heard "an Orca started again, where-am-I on the menu"

mark_heard
xdotool key Down Return
wait_for_tree "^    label 'How to Play'"
xdotool key KP_Add
wait_for_speech "'You are given a maximum of 2 minutes to find the ten hidden words\.'"
wait_for_speech "'Good Luck!'"
show_heard "say-all on How to play (KP_Add)"
xdotool key Escape
wait_for_tree "^    push button 'Exit Game'"

mark_heard
xdotool key Up Return
wait_for_tree "^    label 'Description of levels:'"
xdotool key KP_Add
wait_for_speech "'There are three levels in the game\.'"
wait_for_speech "'Good Luck!'"
show_heard "say-all on Level Description (KP_Add)"
xdotool key Escape
wait_for_tree "^    push button 'Exit Game'"

mark_heard
xdotool key Up Return
wait_for_speech "'Enter your name: (text|entry)\.'"
# A nested Weston reads keys with a keymap of its own, which knows none of
# the keys bound here: beyond ASCII only on X11 (the Wayland keyboard's
# unit tests type é).
if [ "$session" = wayland ]; then
  xdotool type --delay 150 "Bo"
  wait_for_speech "'o ?'"
else
  bind_keys_for "é李"
  xdotool type --delay 150 "Bé李"
  wait_for_speech "'李 ?'"
  said_since | grep -qxE "'(é|e acute) ?'" || fail "Orca never echoed é: $(said_since | tr '\n' ' ')"
fi
show_heard "the name typed beyond ASCII"

mark_heard
xdotool key Return
wait_for_tree "^    push button 'Hard'"
xdotool key e
wait_for_tree "^    panel '' 15x15$"
wait_for_tree "^      table cell '[A-Z], row 1, column 1' focused$"
wait_for_pixel 43 150 7a00e6 # the cursor on the first letter
mark_heard
xdotool key KP_Enter
# Orca 43 says the role and the place in the grid, Orca 48 the cell's
# name, which holds its place.
wait_for_speech "'(.*table cell.*|column 1 of 15 row 1 of 15\.?|[A-Z], row 1, column 1\.)'"
# A Right after it moves the cursor: a pick by KP_Enter would show before.
xdotool key Right
wait_for_pixel 63 150 7a00e6
tree=$(a11y_tree)
expect_not_in_tree "selected"
[ "$(pixel_at 50 141)" != 000000 ] || fail "KP_Enter picked the first letter"
show_heard "where-am-I on the board (KP_Enter), nothing picked"

click 350 525 # "Exit"
expect_exit 0
echo "Orca's commands were Orca's on the $session window, and the game took none of their keys"
