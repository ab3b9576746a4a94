#!/usr/bin/env bash
# A whole game by keys in the X11 window, with the tree a screen reader
# reads (through pyatspi, as Orca does) checked on every screen: the menu's
# push buttons and the focus moving among them, a help screen's labels in
# screen order, the name's text field, the level chooser, the board as a
# 15x15 table of letters with the word list and the clock, a letter picked
# and then marked, the result lines, and nothing of a screen once it went.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/a11y.sh"
a11y_session "$@"

# The frame's children, one a line, without the indent: a screen as read.
screen_lines() { sed -n 's/^    \([^ ]\)/\1/p' <<<"$tree"; }
show_screen() { echo "--- $1"; screen_lines | sed 's/^/  /'; }

own_display
listen_to_events
start_game
menu="push button 'Start Game'
push button 'Level Description'
push button 'How to play'
push button 'View Highscores'
push button 'Exit Game'"
wait_for_tree "^application 'Letrivo'" "^  frame 'Letrivo'" "^    push button 'Exit Game'"
[ "$(screen_lines)" = "$menu" ] || fail "the menu reads: $(screen_lines)"
show_screen "menu"

xdotool key Down # shows the focus
wait_for_tree "^    push button 'Start Game' focused$"
xdotool key Down
wait_for_tree "^    push button 'Level Description' focused$"
wait_for_event "^focus push button 'Level Description'$"
[ "$(grep -c focused <<<"$tree")" -eq 1 ] || fail "more than one object is focused: $tree"
show_screen "menu, the ring moved down"

xdotool key Return
wait_for_tree "^    label 'Description of levels:'" "^    push button 'Back to main menu'"
read_order=$(screen_lines)
# The lines are one read-only text with the focus, which a screen reader's
# say-all reads to its end; the button after it.
[ "$(head -2 <<<"$read_order")" = "label 'Description of levels:'
text '' text 'There are three levels in the game." ] || fail "the help screen reads first: $(head -2 <<<"$read_order")"
grep -q "^Good Luck!$" <<<"$tree" || fail "the help screen's text does not end with its last line: $tree"
grep -q "' focused$" <<<"$tree" || fail "nothing on the help screen has the focus: $tree"
[ "$(tail -1 <<<"$read_order")" = "push button 'Back to main menu'" ] || fail "the help screen ends with $(tail -1 <<<"$read_order")"
expect_not_in_tree "Start Game"
show_screen "level description"

xdotool key Escape
wait_for_tree "^    push button 'Level Description' focused$"
expect_not_in_tree "Description of levels"

xdotool key Up Return
wait_for_tree "^    text 'Enter your name:' focused$"
show_screen "name entry"
xdotool type --delay 50 "Bo"
wait_for_tree "^    text 'Enter your name:' text 'Bo' focused$"
show_screen "name entry, typed"
xdotool key Return
wait_for_tree "^    label 'Choose level:'" "^    push button 'Hard'"
[ "$(screen_lines)" = "label 'Choose level:'
push button 'Easy' focused
push button 'Medium'
push button 'Hard'" ] || fail "the chooser reads: $(screen_lines)"
show_screen "level chooser"

xdotool key e
wait_for_tree "^    panel '' 15x15$" "^    label '120 seconds left!' live$" "^    push button 'Submit Solution'"
wait_for_event "^announce '120 seconds left! Find these ten words: .*'$"
cells=$(grep -cE "^      table cell '[$letters], row [0-9]+, column [0-9]+'( focused)?$" <<<"$tree" || true)
[ "$cells" -eq 225 ] || fail "the table has $cells letter cells"
items=$(grep -cE "^      list item '[$letters]+'$" <<<"$tree" || true)
[ "$items" -eq 10 ] || fail "the list has $items words"
# The announcement is there only for a moment, and was heard above.
[ "$(screen_lines | grep -v '^notification ')" = "panel '' 15x15
list ''
label '120 seconds left!' live
push button 'Submit Solution'
push button 'Back to main menu'
push button 'Exit'" ] || fail "the board reads: $(screen_lines)"
show_screen "board"

# Reached by a key, the board shows its cursor on the first letter at once.
wait_for_tree "^      table cell '[$letters], row 1, column 1' focused$"
wait_for_event "^focus table cell '[$letters], row 1, column 1'$"
first=$(grep -m1 -E "^      table cell" <<<"$tree")
[[ "$first" == *focused ]] || fail "the cursor is not on the first cell: $first"
xdotool key space
wait_for_tree "^      table cell '[$letters] picked, row 1, column 1' focused selected$"
echo "--- board, the first letter picked: $(grep -E 'focused' <<<"$tree" | sed 's/^ *//')"

xdotool key Tab Tab # through the words
wait_for_tree "^    push button 'Submit Solution' focused$"
xdotool key Return
wait_for_tree "^      table cell '[$letters] (correct|wrong), row 1, column 1' selected$" "^      table cell '[$letters] missed, row [0-9]+, column [0-9]+'$" "^    label 'You have scored -?[0-9]+ points'$" \
  "^    label 'Correct letters chosen: [0-9]+'$" "^    label 'Number of correct letters not chosen: [0-9]+'$"
expect_not_in_tree "Submit Solution"
[ "$(grep -cE "cell '[$letters] (correct|wrong)," <<<"$tree")" -eq 1 ] || fail "not one letter marked as picked: $tree"
echo "--- result: $(grep -E "cell '[$letters] (correct|wrong)," <<<"$tree" | sed 's/^ *//'), $(grep -c "cell '[$letters] missed," <<<"$tree") missed"
screen_lines | grep -v "table cell\|list item" | sed 's/^/  /'

xdotool key Escape # "Back to main menu" on the result
wait_for_tree "^    push button 'Exit Game'"
[ "$(screen_lines | sed 's/ focused$//')" = "$menu" ] || fail "back on the menu it reads: $(screen_lines)"
echo "--- the menu again, nothing of the board left"
click 250 450 # "Exit Game"
expect_exit 0
echo "a game played by keys read as a screen reader reads it, screen by screen"
