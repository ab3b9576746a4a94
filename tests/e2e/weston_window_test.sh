#!/usr/bin/env bash
# The real window on Wayland, in a Weston nested inside Xvfb whose output has
# scale $3: the menu shows, at scale 2 its banner text is drawn at the
# device's resolution, and "Exit Game" ends the game with status 0, with
# nothing on stderr.
set -euo pipefail
GAME=$1 XCLOSE=$2 OUTPUT_SCALE=$3
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_own_xvfb 1280x1280x24
start_weston "$OUTPUT_SCALE"
workdir=$(mktemp -d)
(cd "$workdir" && XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$wayland_socket \
  exec "$GAME" 2>"$runtime/err") &
pid=$!
find_picture
[ "$scale" = "$OUTPUT_SCALE" ] || fail "the picture is at scale $scale on an output of scale $OUTPUT_SCALE"
park_pointer
wait_for_menu 60
[ "$OUTPUT_SCALE" = 1 ] || expect_sharp_banner
expect_menu_drawn

click 250 450                      # "Exit Game"
expect_exit 0
[ ! -s "$runtime/err" ] || fail "the game wrote to stderr: $(cat "$runtime/err")"
echo "Weston at scale $OUTPUT_SCALE: menu shown, Exit Game ended the game with status 0"
