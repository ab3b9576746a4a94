#!/usr/bin/env bash
# Orca itself reads the board: a table of keys and what Orca must say for
# them, from its debug log's "SPEECH OUTPUT" lines, from the board's entry
# with the ten words, through moves, the reading keys, picks and a letter
# jump, to the result read line by line and the marked grid, the viewer
# and the way out, all by keys. With "wayland"
# as its third argument the game runs in its own Wayland window on a Weston
# nested in Xvfb, which passes on the keys xdotool sends.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
. "$(dirname "$0")/a11y.sh"
. "$(dirname "$0")/orca.sh"
orca_available "the test"
a11y_session "$@"
backend=${3:-x11}

start_game_on "$backend"
wait_for_tree "^    push button 'Exit Game'"
start_orca

# Sends the keys (xdotool's names) and waits until Orca says an utterance
# matching the regex whole; the table below is a list of these.
step() {
  mark_heard
  # shellcheck disable=SC2086 # the keys are words of their own
  xdotool key --delay 120 $1
  wait_for_speech "$2"
  show_heard "$3"
}

step "Down Return" "Enter your name: (text|entry)\." "the menu's Start Game"
xdotool type --delay 100 "Bo"
step "Return" "Choose level: Easy (push )?button\." "the chooser, its caption with the focus"
step "e" "(notification )?120 seconds left! Find these ten words: ([A-Z]+, ){9}[A-Z]+\. Arrows move.*" "the board's entry"
words=$(said_since | grep -oE "Find these ten words: [^.]*" | head -1 | sed 's/.*: //')
wait_for_tree "^      table cell '[A-Z], row 1, column 1' focused$"
first=$(grep -oE "^      table cell '[A-Z], row 1, column 1'" <<<"$tree" | sed "s/.*cell '\(.\).*/\1/")

cell_said="(not selected )?([A-Z])( picked| correct| wrong| missed)*, row ([0-9]+), column ([0-9]+)\.?"
step "Down" "(not selected )?[A-Z], row 2, column 1\.?" "a Down"
step "1" "(notification )?Row 2: ([A-Z] ){14}[A-Z]\\.?" "the row key"
step "2" "(notification )?Column 1: $first( [A-Z]){14}\\.?" "the column key"
step "4" "(notification )?[0-9]+ seconds left\\.?" "the time key"
step "3" "(notification )?Find these ten words: $words\\." "the words key"
step "Up" "(not selected )?$first, row 1, column 1\.?" "an Up"
step "Return" "(notification )?$first picked\\.?" "Enter's pick"
step "Right shift+Right shift+Right Return" "(notification )?3 letters picked: [A-Z] [A-Z] [A-Z]\\.?" "a Shift run"
step "End" "(not selected )?[A-Z], row 1, column 15\.?" "End"
step "Home" "(not selected )?$first picked, row 1, column 1\.?" "Home, on the letter picked"
step "q" "(not selected )?Q( picked)*, row [0-9]+, column [0-9]+\.?|(notification )?No q on the board\\.?" "a letter jump"
step "Tab" "${words%%,*}.*" "Tab to the words"
step "Down" "$(cut -d, -f2 <<<"$words" | tr -d ' ').*" "a Down in the words"
step "Tab" "Submit Solution (push )?button\.?" "Tab to Submit"
step "Return" "(notification )?Time taken: [0-9]+\. Correct letters chosen: [0-9]+\. Wrong letters chosen: [0-9]+\. Number of correct letters not chosen: [0-9]+\. You have scored -?[0-9]+ points\." "Submit and the result"
step "Tab Tab" "$cell_said" "Tab back to the grid"
step "$(printf 'Up %.0s' {1..14}) Home" "(not selected )?$first (correct|wrong), row 1, column 1\.?" "the first letter's mark"
step "Right" "(not selected )?[A-Z] (correct|wrong), row 1, column 2\.?" "the next letter's mark"
step "Escape" "Start Game (push )?button\." "Escape: the menu again"
step "Down Down Down Return" "read only text\." "the high-score viewer"
step "KP_Add" "Hard:" "say-all on the viewer, to its last level"
step "Escape" "View Highscores (push )?button\." "the menu"
step "Down Return" "Exit Game (push )?button\." "Exit Game"
expect_exit 0
echo "Orca said the board's words, places, picks, jumps and result ($backend)"
