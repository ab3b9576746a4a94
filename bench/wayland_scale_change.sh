#!/usr/bin/env bash
# The Wayland window's memory when its output's scale changes under it: a
# headless sway whose one output of WxH goes from scale 1 to the given scale
# once the menu is up, against a fresh start at that scale. Prints the peak
# resident memory (VmHWM) and the resident memory once settled (VmRSS) of
# each, and their ratios. Asserts nothing.
# Usage: bench/wayland_scale_change.sh build/letrivo [WxH scale]...
#        (default: 3840x2160 4 7680x4320 3)
set -euo pipefail
GAME=$(realpath "$1")
shift
[ $# -gt 0 ] || set -- 3840x2160 4 7680x4320 3
here=$(dirname "$(realpath "$0")")
. "$here/../tests/e2e/lib.sh"
. "$here/../tests/e2e/servers.sh"
# What the game takes to draw a whole new picture at a new scale and settle.
settle_s=4

status_mb() { awk -v k="$1:" '$1 == k { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }

# Starts sway at $1 and scale $2, and the game on it; waits for its window.
start_both() {
  start_sway "$1" "$2"
  workdir=$(mktemp -d)
  (cd "$workdir" && exec env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    "$GAME") &
  pid=$!
  deadline_s=60 poll_until sway_shows_game || fail "sway never showed the game"
  sleep "$settle_s"
}

stop_both() { stop_owned; owned_pids=() owned_dirs=() pid=""; }

# Prints "peak steady" of a fresh start at $1 and scale $2.
fresh() {
  start_both "$1" "$2"
  echo "$(status_mb VmHWM) $(status_mb VmRSS)"
  stop_both
}

# Prints "peak steady" after the change from scale 1 to $2 on $1.
changed() {
  start_both "$1" 1
  local ipc
  ipc=$(ls "$runtime"/sway-ipc.*.sock | head -1)
  swaymsg -s "$ipc" output HEADLESS-1 scale "$2" >/dev/null
  sleep "$settle_s"
  echo "$(status_mb VmHWM) $(status_mb VmRSS)"
  stop_both
}

while [ $# -ge 2 ]; do
  read -r fresh_peak fresh_steady <<<"$(fresh "$1" "$2")"
  read -r change_peak change_steady <<<"$(changed "$1" "$2")"
  awk -v o="$1" -v s="$2" -v fp="$fresh_peak" -v fs="$fresh_steady" -v cp="$change_peak" \
    -v cs="$change_steady" 'BEGIN {
      printf "%s, scale 1 -> %s: peak %7.1f MB, steady %7.1f MB\n", o, s, cp, cs
      printf "%s, fresh at %s:   peak %7.1f MB, steady %7.1f MB\n", o, s, fp, fs
      printf "%s: peak %.2fx a fresh start, steady %.2fx\n", o, cp / fp, cs / fs }'
  shift 2
done
