#!/usr/bin/env bash
# Keys from virtual keyboards, as on-screen keyboards and remote-input tools
# send them: under a headless sway, six starts of the game each get three
# new virtual keyboards typing F13 and Down. The first keyboard enter of
# such a device can list a key still held; the game must survive it every
# time, take the keys (Down moves the menu's focus), and then end on
# SIGTERM with status 0 as on a close.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_sway 800x800
place_in_window 800 800
shot=$runtime/shot.png after=$runtime/after.png
take_shot() { XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 10 grim "$1" 2>/dev/null; }
pixels_of() { convert "$1" rgb:- | md5sum; }
for start in 1 2 3 4 5 6; do
  workdir=$(mktemp -d)
  (cd "$workdir" && exec env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    "$GAME" 2>"$runtime/err") &
  pid=$!
  alive() { kill -0 "$pid" 2>/dev/null || fail "start $start: the game ended: status $(wait "$pid"; echo $?): $(cat "$runtime/err")"; }
  # The menu is up once the foot of its "Exit Game" box is drawn.
  menu_up() {
    alive
    local at
    read -r -a at <<<"$(to_device 150 460)"
    take_shot "$shot" && [ "$(convert "$shot" -crop "1x1+${at[0]}+${at[1]}" -depth 8 txt:- |
      sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p')" = 000000 ]
  }
  deadline_s=60 poll_until menu_up || fail "start $start: the menu never showed in sway"
  for _ in 1 2 3; do
    XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 10 wtype -k F13 -k Down ||
      fail "start $start: wtype failed"
  done
  # Down moves the menu's focus ring: the keys arrived once it shows.
  ring_moved() { alive; take_shot "$after" && [ "$(pixels_of "$after")" != "$(pixels_of "$shot")" ]; }
  deadline_s=30 poll_until ring_moved || fail "start $start: the keys never moved the menu's focus"
  kill -TERM "$pid"
  expect_exit 0
  pid=""
  rm -rf "$workdir"
  # The next start must not find this one's window.
  deadline_s=20 poll_until eval '! sway_shows_game' || fail "start $start: the window stayed"
done
echo "6 starts with 3 virtual keyboards each: no crash, each ended by SIGTERM with status 0"
