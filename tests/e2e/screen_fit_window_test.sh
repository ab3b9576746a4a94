#!/usr/bin/env bash
# The real window under Openbox on a screen too small for the desktop's
# scale: the framed window lies wholly on the screen, and its picture
# answers presses down to "Back to main menu" at its foot.
# Usage: screen_fit_window_test.sh GAME XCLOSE WxH DPI
set -euo pipefail
GAME=$1 XCLOSE=$2 SCREEN=$3 DPI=$4
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
. "$(dirname "$0")/desktop.sh"

start_own_xvfb "${SCREEN}x24"
echo "Xft.dpi: $DPI" | xrdb -nocpp -merge
start_openbox
start_game
expect_frame_on_screen "${SCREEN%x*}" "${SCREEN#*x}"
place_in_settled_window
wait_for_menu
expect_menu_drawn
echo "picture at scale $scale, origin ($origin_x, $origin_y)"

click 250 300                      # "Level Description"
wait_for_help_screen
! showing_how_to_play || fail "the press on Level Description opened How to play"
click 250 550                      # "Back to main menu"
wait_for_menu
echo "$SCREEN at $DPI dpi: Level Description and its Back answered"

"$XCLOSE" "$wid"
expect_exit 0
