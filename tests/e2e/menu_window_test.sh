#!/usr/bin/env bash
# The real window: title, size, the menu, the farewell, and closing.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"

start_game
[ "$(xdotool getwindowname "$wid")" = "Letrivo" ] || fail "title is $(xdotool getwindowname "$wid")"
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "500x600" ] || fail "window is $geometry"
wait_for_menu
began=$SECONDS
click 250 450
expect_exit 0
echo "farewell ended the game with status 0 after about $((SECONDS - began)) s"

# A second Letrivo on the display: each game's window is found by its own
# pid, and closing one ends that game alone.
start_game
other_pid=$pid other_wid=$wid
at_exit 'kill "$other_pid" 2>/dev/null'
start_game
[ "$wid" != "$other_wid" ] && [ "$(xdotool getwindowpid "$wid")" = "$pid" ] ||
  fail "the window found for game $pid belongs to the other game ($other_pid)"
wait_for_menu
"$XCLOSE" "$wid"
expect_exit 0
kill -0 "$other_pid" 2>/dev/null || fail "closing one game's window ended the other game"
pid=$other_pid wid=$other_wid
"$XCLOSE" "$wid"
expect_exit 0
echo "closing the window ended the game with status 0, and only that game"
