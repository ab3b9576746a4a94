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

start_game
wait_for_menu
"$XCLOSE" "$wid"
expect_exit 0
echo "closing the window ended the game with status 0"
