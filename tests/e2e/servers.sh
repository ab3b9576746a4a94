# Servers a test starts for itself when it needs settings of its own: an
# Xvfb on a display number it picks itself, and a Weston nested inside it.
# Sourced after lib.sh; everything started here is stopped when the script
# exits.

owned_pids=()
owned_dirs=()

stop_owned() {
  if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; fi
  local p
  for p in "${owned_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${owned_pids[@]}"; do wait "$p" 2>/dev/null || true; done
  if [ ${#owned_dirs[@]} -gt 0 ]; then rm -rf "${owned_dirs[@]}"; fi
  if [ -n "${workdir:-}" ]; then rm -rf "$workdir"; fi
}
trap stop_owned EXIT

# Polls command "$@" every 0.1 s until it succeeds, for at most $deadline_s
# seconds (default 30).
poll_until() {
  local deadline=$((SECONDS + ${deadline_s:-30}))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

# Starts an Xvfb with one screen of $1 (WxHxD) and exports its DISPLAY.
start_own_xvfb() {
  # -noreset: a server resets when its last client leaves, which would drop
  # the resources xrdb sets before the game connects.
  start_xvfb "$1" -noreset || fail "no Xvfb of our own came up"
  owned_pids+=("$xvfb_pid")
}

# Starts Weston as a window of the X server in DISPLAY, with one output of
# $2 x $3 logical pixels (500x600 by default) at scale $1, and makes that
# window the one the helpers capture and click (wid). The kiosk shell shows the game's window
# fullscreen on that output, without a panel, title bar or background
# around it, so the game fills the output.
# A shell other than the kiosk one, the desktop one with its decorations
# say, is named in weston_shell.
start_weston() {
  runtime=$(mktemp -d)
  owned_dirs+=("$runtime")
  chmod 700 "$runtime"
  wayland_socket="letrivo-test-$$"
  XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --shell="${weston_shell:-kiosk-shell.so}" --no-config \
    --width="${2:-500}" --height="${3:-600}" --scale="$1" --idle-time=0 --socket="$wayland_socket" \
    --log="$runtime/weston.log" >/dev/null 2>&1 &
  weston=$!
  owned_pids+=("$weston")
  weston_up() { kill -0 "$weston" 2>/dev/null && [ -S "$runtime/$wayland_socket" ]; }
  deadline_s=60 poll_until weston_up || fail "Weston did not start: $(tail -3 "$runtime/weston.log")"
  wid=$(timeout 30 xdotool search --sync --class 'Weston Compositor' | head -1) ||
    fail "no Weston window appeared"
  pointer_settle=0.3
}

# Stops that Weston, so that another can take its socket.
stop_weston() {
  kill "$weston" 2>/dev/null || true
  wait "$weston" 2>/dev/null || true
}

# Starts a headless sway with one output of $1 (WxH) at scale ${2:-1}, as a
# user of its own since it refuses root: sets runtime and socket.
start_sway() {
  runtime=$(mktemp -d)
  owned_dirs+=("$runtime")
  local as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$runtime"
    as_user=(runuser -u nobody --)
  fi
  printf '%s\n' "output HEADLESS-1 mode $1 scale ${2:-1}" 'default_border none' >"$runtime/config"
  chmod 644 "$runtime/config"
  "${as_user[@]}" env -i HOME="$runtime" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$runtime/config" >"$runtime/sway.log" 2>&1 &
  owned_pids+=($!)
  socket=""
  sway_up() { socket=$(cd "$runtime" && ls wayland-[0-9] 2>/dev/null | head -1); [ -n "$socket" ]; }
  deadline_s=30 poll_until sway_up || fail "sway did not start: $(tail -3 "$runtime/sway.log")"
}

# True once sway shows a window of the game's app id.
sway_shows_game() {
  local ipc
  ipc=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -1)
  [ -n "$ipc" ] && swaymsg -s "$ipc" -t get_tree 2>/dev/null | grep -q '"app_id": "org.letrivo.Letrivo"'
}

# "w h x y" of the white area below the 32-pixel panel of Weston's desktop
# shell on its 1200x900 output: the game's content. Thin white strokes (the
# panel's clock, the title, the pointer's outline) are worn away first, and
# the content's box grown back.
panel=32
content_box() {
  timeout 10 import -window "$wid" png:- 2>/dev/null |
    convert png:- -crop 1200x$((900 - panel))+0+$panel +repage -fill black +opaque white \
      -bordercolor black -border 1 -morphology Erode Square:3 -format '%@' info:- 2>/dev/null |
    sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/p' |
    awk -v p=$panel '{ print $1 + 6, $2 + 6, $3 - 4, $4 - 4 + p }'
}
box=()
# True once the game's white content is w x h ($1 x $2): sets box.
content_is() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended: status $(wait "$pid"; echo $?)"
  read -r -a box <<<"$(content_box)"
  [ ${#box[@]} -eq 4 ] && [ "${box[0]}" -eq "$1" ] && [ "${box[1]}" -eq "$2" ]
}

# A drag from (x, y) by (dx, dy), in Weston's window's pixels, in four
# steps; the pointer goes to the panel after it.
drag() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep "$pointer_settle"
  xdotool mousedown 1
  local step
  for step in 1 2 3 4; do
    xdotool mousemove --window "$wid" $(($1 + $3 * step / 4)) $(($2 + $4 * step / 4))
    sleep "$pointer_settle"
  done
  xdotool mouseup 1
  xdotool mousemove --window "$wid" 600 10
}

# Starts the game as a client of that Weston: sets pid and workdir.
start_wayland_game() {
  workdir=$(mktemp -d)
  (cd "$workdir" && XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$wayland_socket \
    SDL_VIDEODRIVER=wayland exec "$GAME") &
  pid=$!
}

# Starts the game in a window of its own on Weston's desktop shell, in an
# Xvfb of this test's own, and waits for its content to show at 500x600:
# box and origin_x, origin_y then say where it is in Weston's window.
start_desktop_game() {
  start_own_xvfb 1280x1280x24
  weston_shell=desktop-shell.so start_weston 1 1200 900
  start_wayland_game
  deadline_s=$patience_s poll_until content_is 500 600 || fail "the window never showed at 500x600: ${box[*]:-none}"
  origin_x=${box[2]} origin_y=${box[3]}
}

# Starts the game in its own Wayland window on a Weston nested in an Xvfb
# of its own, and waits until its picture shows.
start_nested_wayland_game() {
  start_own_xvfb 1280x1280x24
  start_weston 1
  start_wayland_game
  find_picture
  # Weston passes keys on once its X window has the focus; given it now, the
  # game has its keyboard long before the first key.
  timeout 10 xdotool windowfocus --sync "$wid" 2>/dev/null || true
  park_pointer
}

# Starts the game on an X display of its own, or with $1 "wayland" as
# start_nested_wayland_game does.
start_game_on() {
  if [ "$1" = wayland ]; then
    start_nested_wayland_game
  else
    own_display
    start_game
  fi
}

# The bounding box "w h x y" of the white pixels in Weston's window: the
# game's picture, since Weston itself draws nothing white around it.
white_box() {
  timeout 10 import -window "$wid" png:- 2>/dev/null |
    convert png:- -fill black +opaque white -bordercolor black -border 1 -format '%@' info:- 2>/dev/null |
    sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/p'
}

# Waits for the game's picture to show in Weston's window and takes its
# placement from there: the scale is its width over 500.
find_picture() {
  local box=()
  picture_shown() {
    kill -0 "$pid" 2>/dev/null || fail "the game ended before it showed"
    read -r -a box <<<"$(white_box)"
    [ ${#box[@]} -eq 4 ] && [ "${box[0]}" -ge 500 ] && [ $((box[0] * 6)) -eq $((box[1] * 5)) ]
  }
  deadline_s=60 poll_until picture_shown || fail "the game's picture never showed in Weston (white area: ${box[*]:-none})"
  scale=$(awk -v w="${box[0]}" 'BEGIN { print w / 500 }')
  origin_x=$((box[2] - 1)) origin_y=$((box[3] - 1))
  echo "picture ${box[0]}x${box[1]} at (${origin_x}, ${origin_y}) in Weston's window, scale $scale"
}

# Rests Weston's pointer in the picture's bottom-right corner, where its
# arrow covers nothing that is checked.
park_pointer() {
  local at
  read -r -a at <<<"$(to_device 499 599)"
  xdotool mousemove --window "$wid" "${at[0]}" "${at[1]}"
  sleep "$pointer_settle"
}

# Checks of a capture of a Wayland output, in the file $shot, at the
# picture's placement (scale, origin_x, origin_y).
# True when the logical w x h area at (x, y) of the shot holds a line along
# its length: ink in every column of a wide area, or in every row of a tall
# one, as a box edge makes and text does not.
line_in_shot() {
  local at w h
  read -r -a at <<<"$(to_device "$3" "$4")"
  w=$(to_device_length "$1") h=$(to_device_length "$2")
  LC_ALL=C.UTF-8 convert "$shot" -crop "${w}x${h}+${at[0]}+${at[1]}" -depth 8 txt:- 2>/dev/null |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p' |
    awk -v wide=$(($1 > $2)) -v n=$((w > h ? w : h)) '$3 + $4 + $5 < 384 { inked[wide ? $1 : $2] = 1 }
      END { for (i in inked) c++; exit !(c >= n) }'
}
# True when the device pixel under logical (x, y) of the shot is white.
white_in_shot() {
  local at
  read -r -a at <<<"$(to_device "$1" "$2")"
  [ "$(LC_ALL=C.UTF-8 convert "$shot" -crop "1x1+${at[0]}+${at[1]}" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f')" = ffffff ]
}
# True when the shot shows the whole menu: the foot of the "Exit Game" box,
# the top of "Start Game" and its left edge, each a line with white on both
# sides, where the kit's placement puts them.
menu_lines_in_shot() {
  line_in_shot 100 3 200 474 && white_in_shot 200 470 && white_in_shot 200 480 &&
    line_in_shot 100 3 200 224 && white_in_shot 200 220 && line_in_shot 3 40 149 230
}
