#!/usr/bin/env bash
# The real window through changes of its output's scale, up and down and
# up again: a floating window at the top left of a headless sway's output,
# whose scale goes 1, 2, 3, 1, 2. At each scale the whole picture is drawn
# at that scale (the window's buffers of the old size are given back, the
# new one's memory made while the picture is drawn again): the foot of the
# "Exit Game" box, the top of "Start Game" and its left edge, each a line
# with white on both sides, where the kit puts them. Captured with grim.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
export LC_ALL=C.UTF-8

start_sway 1600x1800
ipc=$(ls "$runtime"/sway-ipc.*.sock | head -1)
swaymsg -s "$ipc" 'for_window [title=".*"] floating enable; for_window [title=".*"] move position 0 0' \
  >/dev/null

workdir=$(mktemp -d)
(cd "$workdir" && exec env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
  "$GAME" 2>"$runtime/err") &
pid=$!

shot="$runtime/shot.png"
# True when the logical w x h area at (x, y) of the captured output holds a
# line along its length: ink in every column of a wide area, or in every row
# of a tall one, as a box edge makes and text does not.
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
whole_picture() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended: status $(wait "$pid"; echo $?): $(cat "$runtime/err")"
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 10 grim "$shot" 2>/dev/null || return 1
  line_in_shot 100 3 200 474 && white_in_shot 200 470 && white_in_shot 200 480 &&
    line_in_shot 100 3 200 224 && white_in_shot 200 220 && line_in_shot 3 40 149 230
}

origin_x=0 origin_y=0
for scale in 1 2 3 1 2; do
  swaymsg -s "$ipc" output HEADLESS-1 scale "$scale" >/dev/null
  deadline_s=$patience_s poll_until whole_picture ||
    fail "the whole picture at scale $scale never showed"
  echo "whole picture at scale $scale"
done
[ ! -s "$runtime/err" ] || fail "the game said: $(cat "$runtime/err")"
