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
# The menu's lines at the output's scale: the window is at its top left.
whole_picture() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended: status $(wait "$pid"; echo $?): $(cat "$runtime/err")"
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 10 grim "$shot" 2>/dev/null || return 1
  menu_lines_in_shot
}

origin_x=0 origin_y=0
for scale in 1 2 3 1 2; do
  swaymsg -s "$ipc" output HEADLESS-1 scale "$scale" >/dev/null
  deadline_s=$patience_s poll_until whole_picture ||
    fail "the whole picture at scale $scale never showed"
  echo "whole picture at scale $scale"
done
[ ! -s "$runtime/err" ] || fail "the game said: $(cat "$runtime/err")"
