#!/usr/bin/env bash
# Orca itself reads the game: what it speaks, from its debug log's "SPEECH
# OUTPUT" lines, as the focus moves through the menu, a name is typed and a
# letter of the board is picked. Orca runs with no speech server (its
# speech-dispatcher client finds none and may start none), so it only logs
# what it would say.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/a11y.sh"
. "$(dirname "$0")/orca.sh"
orca_available "the Orca test"
a11y_session "$@"

home=${LETRIVO_ORCA_HOME:-$(scratch_dir)}
log=$home/orca.log
# Each utterance in its quotes: wait_for_speech waits for the line
# exactly, quotes included.
said() { utterances "$log" "'"; }

own_display
start_game
wait_for_tree "^    push button 'Exit Game'" # the menu, on the bus
# The lines below are Orca's English, in the locale launch_orca gives it.
launch_orca "$home"

mark_heard
xdotool key Down # shows the focus
# Later Orcas say "button" where Debian 12's says "push button".
wait_for_speech "'Start Game (push )?button\.'"
xdotool key Down
wait_for_speech "'Level Description (push )?button\.'"
show_heard "the menu"

mark_heard
xdotool key Up Return
wait_for_speech "'Enter your name: (text|entry)\.'"
xdotool type --delay 100 "Bo"
wait_for_speech "'o ?'" # Orca 48 echoes a letter without the space
show_heard "the name entry"

mark_heard
xdotool key Return
wait_for_tree "^    push button 'Hard'"
xdotool key e
wait_for_speech "'(notification )?120 seconds left!( Find these ten words: .*)?'" # Orca 48 says the role apart
wait_for_tree "^    panel '' 15x15$"
xdotool key Down # the cursor, shown at once on the first letter, moves a row down
wait_for_tree "^      table cell '[$letters], row 2, column 1' focused$"
letter=$(grep -m1 -oE "^      table cell '[$letters], row 2, column 1' focused$" <<<"$tree" | sed "s/.*cell '\(.\).*/\1/")
wait_for_speech "'(not selected )?$letter, row 2, column 1\.'" # Orca 48 says a cell's state first
xdotool key space
wait_for_speech "'(selected|$letter picked)'" # Orca 48 says only the game's own word
show_heard "the board and a pick"

click 350 525 # "Exit"
expect_exit 0
echo "Orca spoke the menu's buttons, the name typed, the clock and the letter picked"
