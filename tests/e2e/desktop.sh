# A real window manager in the test's own Xvfb, and what it shows of the
# game's window. Sourced after lib.sh and servers.sh.

# Starts Openbox on DISPLAY and waits until it manages the screen.
start_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  local wm=$!
  owned_pids+=("$wm")
  openbox_up() {
    kill -0 "$wm" 2>/dev/null || fail "Openbox ended at start"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
  }
  deadline_s=$patience_s poll_until openbox_up || fail "Openbox did not take the screen"
}

# Waits until the window manager has framed the game's window ($wid) and
# prints the frame's outer box "x y w h" on the root window.
frame_box() {
  local extents=() at=() size=()
  framed() {
    read -r -a extents <<<"$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null |
      sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p')"
    [ ${#extents[@]} -eq 4 ]
  }
  deadline_s=$patience_s poll_until framed || fail "the window manager never framed the game's window"
  read -r -a at <<<"$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')"
  read -r -a size <<<"$(window_size)"
  echo $((at[0] - extents[0])) $((at[1] - extents[2])) \
    $((size[0] + extents[0] + extents[1])) $((size[1] + extents[2] + extents[3]))
}

# Fails unless the framed window lies wholly on a screen of $1 x $2.
expect_frame_on_screen() {
  local box=()
  read -r -a box <<<"$(frame_box)"
  [ "${box[0]}" -ge 0 ] && [ "${box[1]}" -ge 0 ] && [ $((box[0] + box[2])) -le "$1" ] &&
    [ $((box[1] + box[3])) -le "$2" ] ||
    fail "the framed window ${box[2]}x${box[3]} at (${box[0]}, ${box[1]}) is not wholly on the $1x$2 screen"
  echo "framed window ${box[2]}x${box[3]} at (${box[0]}, ${box[1]}) on the $1x$2 screen"
}

# Waits until the game's window has settled at one size and places the
# picture in it as the game does.
place_in_settled_window() {
  local last="" now
  settled() { now=$(window_size); [ "$now" = "$last" ] || { last=$now; false; }; }
  deadline_s=$patience_s poll_until settled || fail "the window kept changing size ($now)"
  read -r -a now <<<"$now"
  place_in_window "${now[0]}" "${now[1]}"
}
