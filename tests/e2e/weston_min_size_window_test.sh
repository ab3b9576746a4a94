#!/usr/bin/env bash
# A floating window keeps its minimum under an interactive resize: on
# Weston's desktop shell the bottom right corner dragged inward by 450x550
# asks for far less than the game's least content, 250x300 (Weston went
# down to a configure of 1x1, answered with a 1-pixel sliver). The window
# must end at least that large.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
export LC_ALL=C.UTF-8

start_desktop_game
wait_for_menu
expect_menu_drawn
xdotool mousemove 1250 1250
sleep "$pointer_settle"

# Just outside the content's bottom right corner, in the margin.
drag $((box[2] + box[0] + 3)) $((box[3] + box[1] + 3)) -450 -550
# The size it settles at: the same over two looks, a second apart.
last=""
settled() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended: status $(wait "$pid"; echo $?)"
  read -r -a box <<<"$(content_box)"
  local now="${box[*]:-none}"
  [ "$now" != "500 600 $origin_x $origin_y" ] && [ "$now" = "$last" ] && return 0
  last=$now
  sleep 1
  return 1
}
deadline_s=$patience_s poll_until settled || fail "the window never settled after the resize: ${box[*]:-none}"
[ ${#box[@]} -eq 4 ] && [ "${box[0]}" -ge 250 ] && [ "${box[1]}" -ge 300 ] ||
  fail "the corner dragged inward by 450x550 left content of ${box[0]:-0}x${box[1]:-0} (w h x y: ${box[*]:-none}), below the least 250x300"
echo "the corner dragged inward by 450x550: content ${box[0]}x${box[1]}, the least being 250x300"
if [ -n "${LETRIVO_PICTURES:-}" ]; then import -window "$wid" "$LETRIVO_PICTURES/min-size.png"; fi
