#!/usr/bin/env bash
# The real window when its compositor stalls: sway (headless) is stopped
# while the banner rolls its wheels, long enough that the game finds every
# buffer held and its frames cannot go out, then let go on. What those
# frames changed must still reach the screen: once the menu is whole, no
# pixel of the wheels (the banner's colours) stays on it. Captured with grim.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
STALL_S=${3:-5}
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_sway 800x600
# Sway itself: as root the started process is runuser, and sway its child.
# Runuser stops itself when its child stops, so both are let go on.
started=${owned_pids[-1]} sway_pid=${owned_pids[-1]}
if [ "$(cat /proc/"$sway_pid"/comm)" != sway ]; then
  sway_pid=$(pgrep -P "$started" -x sway) || fail "no sway under process $started"
fi
go_on() { kill -CONT "$sway_pid" "$started" 2>/dev/null || true; }
trap 'go_on; stop_owned' EXIT

workdir=$(mktemp -d)
# The protocol log tells when the banner's frames have begun to go out.
log=$runtime/protocol.log
(cd "$workdir" && exec env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
  WAYLAND_DEBUG=client "$GAME" 2>"$log") &
pid=$!
# The twentieth frame is the banner's wheels rolling.
frames_out() { [ "$(grep -c 'wl_surface[@#][0-9]*\.attach' "$log")" -ge 20 ]; }
deadline=$((SECONDS + 60))
until frames_out; do
  kill -0 "$pid" 2>/dev/null || fail "the game ended before it showed"
  [ $SECONDS -lt $deadline ] || fail "the game's frames never went out"
  sleep 0.01 # the banner lasts under a second: a finer poll than poll_until's
done
kill -STOP "$sway_pid"
sleep "$STALL_S" # the stall itself, not a wait for the game
go_on

place_in_window 800 600
shot="$runtime/shot.png"
# "r g b" of each device pixel under the logical w x h area at (x, y) of the shot.
shot_pixels() {
  local at w h
  read -r -a at <<<"$(to_device "$3" "$4")"
  w=$(to_device_length "$1") h=$(to_device_length "$2")
  convert "$shot" -crop "${w}x${h}+${at[0]}+${at[1]}" -depth 8 txt:- 2>/dev/null |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}
# The menu below the banner is black on white: a pixel whose channels differ
# is colour, which only the wheels left behind could give.
coloured_below_banner() {
  shot_pixels 500 470 0 130 | awk '{ lo = $1; hi = $1
    for (i = 2; i <= 3; i++) { if ($i < lo) lo = $i; if ($i > hi) hi = $i }
    if (hi - lo > 40) n++ } END { print n + 0 }'
}
shot_pixel() { shot_pixels 1 1 "$1" "$2" | awk '{ printf "%02x%02x%02x\n", $1, $2, $3 }'; }
strays=unknown
menu_clean() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended: status $(wait "$pid"; echo $?)"
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 10 grim "$shot" 2>/dev/null || return 1
  [ "$(shot_pixel 150 460)" = 000000 ] && [ "$(shot_pixel 150 240)" = 000000 ] || return 1
  strays=$(coloured_below_banner)
  [ "$strays" -eq 0 ]
}
deadline_s=60 poll_until menu_clean ||
  fail "after a ${STALL_S} s stall the menu never showed clean: $strays coloured pixels below the banner"
echo "sway stopped ${STALL_S} s during the banner: the menu shows with no pixel of the wheels left"
