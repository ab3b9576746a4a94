#!/usr/bin/env bash
# The real window when the game gets little of a CPU, as on a busy machine:
# held off it for 100 ms at a time and let run for 5 ms. A press or key made
# once a screen is wholly shown acts on that screen, however late the game
# comes to read it: Enter on the menu's focused "Start Game", a name typed
# on the name entry, and the "Easy" press on the level chooser.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"

starver=""
starve() {
  (while kill -STOP "$pid" 2>/dev/null; do
    sleep 0.1
    kill -CONT "$pid" 2>/dev/null || break
    sleep 0.005
  done) &
  starver=$!
}
# The game gets its CPU back, running, whatever the loop was doing.
feed() {
  kill "$starver" 2>/dev/null || true
  wait "$starver" 2>/dev/null || true
  starver=""
  kill -CONT "$pid" 2>/dev/null || true
}
at_exit '[ -z "$starver" ] || feed'

# Waits for ink in the w x h area at (x, y) without a pause between looks,
# so that the input follows the screen's last shape as a quick hand does.
wait_closely() {
  local deadline=$((SECONDS + patience_s))
  until [ "$(inked_in "$@")" -gt 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "no ink in the $1x$2 area at ($3, $4)"
  done
}

# screen: the shown screen; input: what is made on it; then: what shows once
# it acted.
cases=(
  "menu key name"
  "name typing score"
  "chooser click board"
)
for c in "${cases[@]}"; do
  read -r screen input then <<<"$c"
  start_game
  timeout "$patience_s" xdotool windowfocus --sync "$wid" 2>/dev/null || true
  if [ "$screen" = chooser ]; then
    wait_for_menu
    click 250 250
    wait_for_name_prompt
    xdotool type --delay 50 "Ray"
    starve
    xdotool key Return
    wait_closely 30 12 235 344     # the chooser's last label, "Hard"
    click 250 250                  # Easy
  elif [ "$screen" = name ]; then
    wait_for_menu
    starve
    click 250 250
    wait_closely 48 12 152 244     # the prompt "Enter your name: "
    xdotool type --delay 50 "Ray"
    xdotool key Return
  else
    # Started before the menu is shown; its last shape is the Exit Game box.
    starve
    wait_closely 2 2 149 459
    xdotool key Return             # the focus starts on "Start Game"
  fi
  sleep 1                          # the game starved a while after the input
  feed
  if [ "$then" = score ]; then
    wait_for_chooser
    click 250 250
    wait_for_live_board
    click 425 460
    wait_for_score_file
    line=$(sed -n 1p "$scores")
    [ "${line% *}" = Ray ] || fail "the name typed on the shown name entry was recorded as '${line% *}'"
    until_ok() { true; }
  elif [ "$then" = board ]; then
    deadline_what="the board"
    until_ok() { [ "$(inked_in 4 10 363 455)" -gt 0 ]; }  # "Submit Solution"
  else
    deadline_what="the name prompt"
    until_ok() { [ "$(inked_in 48 12 152 244)" -gt 0 ]; }
  fi
  deadline=$((SECONDS + patience_s))
  until until_ok; do
    [ $SECONDS -lt $deadline ] || fail "the $input on the shown $screen was lost: $deadline_what never came"
    sleep 0.2
  done
  echo "the $input on the $screen, made while the game was starved, acted"
  "$XCLOSE" "$wid"
  expect_exit 0
done
