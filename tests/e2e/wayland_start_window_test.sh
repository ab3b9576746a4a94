#!/usr/bin/env bash
# Starts where Wayland cannot serve the game. A Weston with no seat (its
# headless backend has no input devices) beside a working Xvfb: the game
# opens its window on X11, and the window's close ends it with status 0.
# The same Weston with no X server: the game's one line and status 1. A
# WAYLAND_DISPLAY with no runtime folder to find it in: the no-display line
# alone, no library's line before it. Never a crash.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_own_xvfb 800x800x24
runtime=$(mktemp -d)
owned_dirs+=("$runtime")
chmod 700 "$runtime"
socket="letrivo-seatless-$$"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --no-config --idle-time=0 \
  --socket="$socket" --log="$runtime/weston.log" >/dev/null 2>&1 &
owned_pids+=($!)
weston_up() { [ -S "$runtime/$socket" ]; }
deadline_s=60 poll_until weston_up || fail "Weston did not start: $(tail -3 "$runtime/weston.log")"

# Beside X11: the window opens there.
workdir=$(mktemp -d)
(cd "$workdir" && exec env -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
  "$GAME" 2>"$runtime/err") &
pid=$!
wid=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Letrivo$' | head -1) || {
  kill -0 "$pid" 2>/dev/null || fail "the game ended: status $(wait "$pid"; echo $?): $(cat "$runtime/err")"
  fail "no X11 window appeared"
}
"$XCLOSE" "$wid"
expect_exit 0
[ ! -s "$runtime/err" ] || fail "the game wrote to stderr: $(cat "$runtime/err")"
pid=""
echo "no seat on Wayland: the window opened on X11 and closed with status 0"

# Each row: environment; the status; stderr, whole.
while IFS='|' read -r assignments want_status want_err; do
  read -r -a env_args <<<"$assignments"
  status=0
  (cd "$workdir" && exec timeout 20 env -u DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
    "${env_args[@]}" "$GAME") >/dev/null 2>"$runtime/err" || status=$?
  [ "$status" = "$want_status" ] || fail "with $assignments: status $status: $(cat "$runtime/err")"
  [ "$(cat "$runtime/err")" = "$want_err" ] || fail "with $assignments: stderr '$(cat "$runtime/err")'"
  echo "with $assignments: status $status, '$want_err'"
done <<EOF_CASES
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket|1|Letrivo: cannot open a window: the Wayland compositor offers no seat
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket SDL_VIDEODRIVER=wayland|1|Letrivo: cannot open a window: the Wayland compositor offers no seat
WAYLAND_DISPLAY=wayland-0|1|Letrivo: no display to open the window on (DISPLAY is not set, WAYLAND_DISPLAY is "wayland-0")
EOF_CASES

# SDL_VIDEODRIVER is a list to SDL: its "wayland" is the kit's own window,
# which finds no seat here, and SDL's own Wayland driver is never started
# (it crashed on this Weston); X11 is tried next, and with no X server the
# game says so in its one line.
status=0
(cd "$workdir" && exec timeout 20 env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
  SDL_VIDEODRIVER=wayland,x11 "$GAME") >/dev/null 2>"$runtime/err" || status=$?
[ "$status" = 1 ] && [ "$(wc -l <"$runtime/err")" = 1 ] &&
  grep -q '^Letrivo: cannot open a window: ' "$runtime/err" ||
  fail "with SDL_VIDEODRIVER=wayland,x11: status $status: $(cat "$runtime/err")"
echo "with SDL_VIDEODRIVER=wayland,x11: status 1, '$(cat "$runtime/err")'"
