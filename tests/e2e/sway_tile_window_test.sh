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

# True when the logical w x h area at (x, y) of the captured output holds a
# line along its length: ink in every column of a wide area, or in every row
# of a tall one, as a box edge makes and text does not.
shot="$runtime/shot.png"
line_in_shot() {
  local at w h
  read -r -a at <<<"$(to_device "$3" "$4")"
  w=$(to_device_length "$1") h=$(to_device_length "$2")
  convert "$shot" -crop "${w}x${h}+${at[0]}+${at[1]}" -depth 8 txt:- 2>/dev/null |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p' |
    awk -v wide=$(($1 > $2)) -v n=$((w > h ? w : h)) '$3 + $4 + $5 < 384 { inked[wide ? $1 : $2] = 1 }
      END { for (i in inked) c++; exit !(c >= n) }'
}
# True when the device pixel under logical (x, y) is white.
white_in_shot() {
  local at
  read -r -a at <<<"$(to_device "$1" "$2")"
  [ "$(convert "$shot" -crop "1x1+${at[0]}+${at[1]}" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f')" = ffffff ]
}
place_in_window 800 500
# The foot of the "Exit Game" box, the top of "Start Game" and its left
# edge, each a line with white on both sides, where the kit's placement
# puts them for the tile: the picture is whole and at the scale that fits.
whole_picture() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended: status $(wait "$pid"; echo $?)"
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 10 grim "$shot" 2>/dev/null || return 1
  line_in_shot 100 3 200 474 && white_in_shot 200 470 && white_in_shot 200 480 &&
    line_in_shot 100 3 200 224 && white_in_shot 200 220 && line_in_shot 3 40 149 230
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
