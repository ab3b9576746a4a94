#!/usr/bin/env bash
# The real window on Wayland when the compositor gives it less room than its
# units: Weston's kiosk shell configures the window to an output of 400x300
# logical pixels at scale 2. The whole picture is drawn to fit that size,
# centred, and "Back to main menu" on How to play answers. The game is
# started as a Wayland desktop starts it, with DISPLAY (Xwayland's) and
# WAYLAND_DISPLAY both set and no SDL_VIDEODRIVER, so showing in Weston at
# all means it took Wayland first; its app id is the desktop file's.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_own_xvfb 1280x1280x24
start_weston 2 400 300
workdir=$(mktemp -d)
(cd "$workdir" && XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$wayland_socket WAYLAND_DEBUG=client \
  exec env -u SDL_VIDEODRIVER "$GAME" 2>"$runtime/protocol.log") &
pid=$!
# The game's window, white margins included, covers the 800x600 device
# pixels of the output.
box=()
window_covers_output() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended before it showed"
  read -r -a box <<<"$(white_box)"
  [ "${box[*]}" = "800 600 1 1" ]
}
deadline_s=60 poll_until window_covers_output ||
  fail "the game's window is '${box[*]:-none}' (w h x y, one off for the border white_box adds), expected 800x600"
# The picture must stand where the kit's placement puts it in a window of
# that size, whole: the menu's frames and buttons, and later the Back box at
# its foot, are looked for there.
place_in_window 800 600
echo "picture at scale $scale, origin ($origin_x, $origin_y) in Weston's window"
park_pointer
wait_for_menu 60
expect_menu_drawn
# libwayland writes an object as interface@id, and from 1.23 on as
# interface#id.
app_id=$(grep -o 'xdg_toplevel[@#][0-9]*\.set_app_id("[^"]*")' "$runtime/protocol.log" | head -1 || true)
[ "${app_id#*.}" = 'set_app_id("org.letrivo.Letrivo")' ] || fail "the app id was set by: '$app_id'"
echo "app id: ${app_id#*.}"

click 250 350                      # "How to play"
wait_for_help_screen
showing_how_to_play || fail "the press on How to play opened another screen"
park_pointer
click 250 550                      # "Back to main menu"
wait_for_menu 20
echo "How to play and its Back answered in a 400x300 configure"

click 250 450                      # "Exit Game"
expect_exit 0
