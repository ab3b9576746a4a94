#!/usr/bin/env bash
# The real window on Weston's desktop shell, which draws no title bars: the
# kit's own title bar moves the window when dragged, maximises it by its
# button and restores it again; the restore's configure leaves the size to
# the window, which must take its floating size again, 500x600, with its
# title bar drawn above it, not keep the maximised one. The margin around
# the window resizes it from a corner, and the close button ends the game.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_own_xvfb 1280x1280x24
weston_shell=desktop-shell.so start_weston 1 1200 900
start_wayland_game
deadline_s=60 poll_until content_is 500 600 || fail "the window never showed at 500x600: ${box[*]:-none}"
# Weston's pointer follows X's once X's enters its window: it comes from
# outside, then rests on the menu's white before the first press.
xdotool mousemove 1250 1250
sleep "$pointer_settle"
xdotool mousemove --window "$wid" $((box[2] + 250)) $((box[3] + 500))
sleep "$pointer_settle"
# The title bar is 28 pixels high; its buttons, 28 wide each, end at the
# content's right edge: close, then maximise, then minimise to their left.
title_y() { echo $((box[3] - 14)); }
button_x() { echo $((box[2] + box[0] - 14 - 28 * $1)); }
press_button() {
  xdotool mousemove --window "$wid" "$(button_x "$1")" "$(title_y)"
  sleep "$pointer_settle"
  xdotool click 1
  # Off to the panel, whose white the content's box leaves out.
  xdotool mousemove --window "$wid" 600 10
}
# True once the content is w x h at (x, y).
content_at() { content_is "$1" "$2" && [ "${box[2]}" -eq "$3" ] && [ "${box[3]}" -eq "$4" ]; }

read -r left top <<<"${box[2]} ${box[3]}"
drag $((left + 150)) "$(title_y)" 120 -60
deadline_s=30 poll_until content_at 500 600 $((left + 120)) $((top - 60)) ||
  fail "the dragged window is ${box[*]:-none} (w h x y), expected 500x600 at ($((left + 120)), $((top - 60)))"
echo "moved: content at (${box[2]}, ${box[3]})"

press_button 1
deadline_s=60 poll_until content_is 1200 840 ||
  fail "the maximised window is ${box[*]:-none} (w h x y), expected 1200x840 below the panel and title bar"
echo "maximised: content ${box[0]}x${box[1]}"
press_button 1
deadline_s=60 poll_until content_is 500 600 ||
  fail "the restored window is ${box[*]:-none} (w h x y), expected its floating 500x600"
# The title bar is dark across its width above the content.
title_drawn() {
  content_is 500 600 || return 1
  local y=$((box[3] - 4)) x colour
  for x in $((box[2] + 20)) $((box[2] + 250)) $((box[2] + 480)); do
    colour=$(device_pixel_at "$x" "$y")
    [ -n "$colour" ] && ((16#${colour:0:2} < 64)) || return 1
  done
}
deadline_s=30 poll_until title_drawn || fail "the restored window's title bar is not drawn"
echo "restored: content ${box[0]}x${box[1]} at (${box[2]}, ${box[3]}), its title bar drawn"

# Just outside the content's bottom right corner, in the margin.
drag $((box[2] + box[0] + 3)) $((box[3] + box[1] + 3)) 100 60
deadline_s=30 poll_until content_is 600 660 ||
  fail "the window resized from its corner is ${box[*]:-none} (w h x y), expected 600x660"
echo "resized: content ${box[0]}x${box[1]}"

press_button 0
expect_exit 0
echo "closed by its button"
