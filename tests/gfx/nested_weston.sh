#!/usr/bin/env bash
# Run by the tests' fake compositor, which has a touchscreen: a Weston on its
# Wayland backend in a window of the fake compositor, 1000x1000, with its
# desktop shell (no title bars of its own), and the game ($1) on that
# Weston. Weston passes the fake compositor's touch on to the game. Ends
# with the game's status, Weston with it.
set -u
GAME=$1
inner=weston-nested
weston --backend=wayland-backend.so --use-pixman --width=1000 --height=1000 \
  --socket="$inner" --no-config --idle-time=0 --log="$XDG_RUNTIME_DIR/weston.log" &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null' EXIT
deadline=$((SECONDS + ${LETRIVO_PATIENCE_S:-90}))
until [ -S "$XDG_RUNTIME_DIR/$inner" ]; do
  kill -0 "$weston_pid" 2>/dev/null && [ $SECONDS -lt $deadline ] || exit 125
  sleep 0.05
done
WAYLAND_DISPLAY=$inner "$GAME"
