#!/usr/bin/env bash
# The real window as the desktop sees it: its X11 class and instance are the
# desktop file's id, it carries the game's icon, and it lets the screen saver
# start while the game waits on its menu. WAYLAND_DISPLAY names no
# compositor, so the window shows only if the game falls back to X11.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

saver_state() { "$(dirname "$XCLOSE")/saverstate"; }

start_own_xvfb 1024x768x24
xset s 2 2
export WAYLAND_DISPLAY=letrivo-no-such-compositor-$$
start_game
wait_for_menu

class=$(xprop -id "$wid" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "org.letrivo.Letrivo", "org.letrivo.Letrivo"' ] ||
  fail "the window's class is: $class"
icon=$(xprop -id "$wid" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | head -1)
[ -n "$icon" ] || fail "the window has no _NET_WM_ICON"
echo "class org.letrivo.Letrivo, icon $icon"

# The saver starts 2 s after the last input; the game is left alone.
state_on() { [ "$(saver_state)" = on ]; }
deadline_s=$patience_s poll_until state_on || fail "the screen saver stayed $(saver_state) with the game on its menu"
echo "the screen saver came on with the game on its menu"

"$XCLOSE" "$wid"
expect_exit 0
