#!/usr/bin/env bash
# The real window as a tile of sway (a tiling Wayland compositor, headless):
# an 800x500 tile, lower than the game's units. The whole picture is drawn
# to fit the tile, centred, down to the foot of "Exit Game". Sway runs as
# a user of its own choosing; as root it runs as nobody, since it refuses
# root. Captured with grim. Then sway closes the window.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_sway 800x500

workdir=$(mktemp -d)
(cd "$workdir" && exec env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" "$GAME") &
pid=$!

place_in_window 800 500
shot="$runtime/shot.png"
# The menu's lines where the kit's placement puts them for the tile: the
# picture is whole and at the scale that fits.
whole_picture() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended: status $(wait "$pid"; echo $?)"
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 10 grim "$shot" 2>/dev/null || return 1
  menu_lines_in_shot
}
deadline_s=60 poll_until whole_picture ||
  fail "the whole picture at scale $scale, origin ($origin_x, $origin_y) never showed in the tile"
echo "whole picture in sway's 800x500 tile at scale $scale, origin ($origin_x, $origin_y)"

# The compositor's close (sway's kill, as a title bar's close button asks)
# ends the game with status 0.
ipc=$(ls "$runtime"/sway-ipc.*.sock | head -1)
swaymsg -s "$ipc" '[app_id="org.letrivo.Letrivo"] kill' >/dev/null
expect_exit 0
echo "sway's close ended the game with status 0"
