#!/usr/bin/env bash
# The kit's Wayland seat's pointer, in Weston nested in an Xvfb of its own at
# scale 2: a left-button press, drag and release arrive at the window's
# surface coordinates, the other buttons send nothing, and the pointer's
# image shows over the window.
set -euo pipefail
PROBE=$(realpath "$1")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_own_xvfb 1024x768x24
start_weston 2 300 300
out=$runtime/out
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$wayland_socket "$PROBE" 2 >"$out" 2>"$out.err" &
pid=$!
ready() { kill -0 "$pid" 2>/dev/null || fail "the probe ended: $(cat "$out.err")"; grep -qx ready "$out"; }
deadline_s=60 poll_until ready || fail "the probe's window never came up"
# Weston's window shows the output at scale 2: two of its pixels a unit.
move() { xdotool mousemove --window "$wid" $(($1 * 2)) $(($2 * 2)); sleep "$pointer_settle"; }
move 20 20
move 50 40
xdotool mousedown 1
move 60 50
move 70 60
xdotool mouseup 1
move 80 80
xdotool click 3 click 2
# The window itself is all white, and the pointer's image is some other
# colour, whatever the theme (Adwaita's is black, Breeze's dark grey, Breeze
# Snow's white with a dark edge): the area below and to the right of 150,150
# is all white while the pointer is away, and is not once it is there.
darkest_below() {
  timeout 10 import -window "$wid" -crop 40x40+300+300 +repage -colorspace gray -format '%[fx:minima]' info:- 2>/dev/null
}
white_below() { darkest_below | awk '{ exit !($1 > 0.99) }'; }
not_white_below() { darkest_below | awk '{ exit !($1 < 0.9) }'; }
deadline_s=30 poll_until white_below || fail "the window is not white where the pointer will be"
move 150 150
expected="press 50,40 drag 60,50 drag 70,60 release 70,60"
got() { grep -v -x ready "$out" | tr '\n' ' ' | sed 's/ $//'; }
all_in() { [ "$(got)" = "$expected" ]; }
deadline_s=30 poll_until all_in || fail "got \"$(got)\", expected \"$expected\""
deadline_s=30 poll_until not_white_below || fail "no pointer image over the window"
kill -TERM "$pid"
expect_exit 0
pid=""
echo "Weston at scale 2: press, drag and release in surface units, other buttons ignored, the pointer shown"
