#!/usr/bin/env bash
# The buttons of the title bar the kit draws on Weston's desktop shell are
# on the accessibility bus as push buttons after the screen's, named by
# what they do and standing over the bar, above the picture; a screen
# reader's click on "Maximise" maximises the window (the button is then
# "Restore"), and one on "Close" ends the game with status 0.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
. "$(dirname "$0")/a11y.sh"
a11y_session "$@"

# Clicks the game's push button named $1 as a screen reader does, and
# prints its extents "x y w h" relative to the window.
click_button() {
  /usr/bin/python3 - "$1" <<'PYTHON'
import sys
import pyatspi

for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "Letrivo":
        found = pyatspi.findDescendant(
            app, lambda o: o.getRoleName() in ("push button", "button") and o.name == sys.argv[1])
        if found:
            box = found.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            print(box.x, box.y, box.width, box.height)
            found.queryAction().doAction(0)
            sys.exit(0)
sys.exit(3)
PYTHON
}

start_own_xvfb 1280x1280x24
weston_shell=desktop-shell.so start_weston 1 1200 900
start_wayland_game
deadline_s=$patience_s poll_until content_is 500 600 || fail "the window never showed at 500x600: ${box[*]:-none}"
wait_for_tree "^    push button 'Exit Game'" "^    push button 'Minimise'" "^    push button 'Maximise'" \
  "^    push button 'Close'"
last_three=$(sed -n 's/^    \([^ ]\)/\1/p' <<<"$tree" | tail -3)
[ "$last_three" = "push button 'Minimise'
push button 'Maximise'
push button 'Close'" ] || fail "the frame's last children read: $last_three"
echo "the title bar's buttons are on the bus after the menu's"

extents=$(click_button Maximise) || fail "no push button 'Maximise' to click"
# The kit's standard bar: minimise, maximise, close at the right, 28x28
# each, above the 500x600 picture.
[ "$extents" = "444 -28 28 28" ] || fail "'Maximise' stands at $extents (x y w h), not over its button at 444 -28 28 28"
deadline_s=$patience_s poll_until content_is 1200 840 || fail "the window clicked to maximise is ${box[*]:-none} (w h x y)"
wait_for_tree "^    push button 'Restore'"
echo "the click on 'Maximise' maximised the window; the button is 'Restore' now"

click_button Close >/dev/null || fail "no push button 'Close' to click"
expect_exit 0
echo "the click on 'Close' ended the game"
