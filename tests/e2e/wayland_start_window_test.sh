#!/usr/bin/env bash
# Starts on a Weston with no seat (its headless backend has no input
# devices): the game opens its Wayland window all the same, as GTK's do,
# beside a working Xvfb and with no X server, whatever SDL_VIDEODRIVER asks
# of Wayland, and SIGTERM ends it with status 0; it writes nothing on
# stderr and maps no SDL. A WAYLAND_DISPLAY with no runtime folder to find
# it in: the no-display line alone, no library's line before it. Never a
# crash.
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

# The window's buffers are mapped once it has drawn its first frame.
window_drawn() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended: status $(wait "$pid"; echo $?): $(cat "$runtime/err")"
  grep -q 'letrivo-window' "/proc/$pid/maps"
}
workdir=$(mktemp -d)
owned_dirs+=("$workdir")
for assignments in "DISPLAY=$DISPLAY" "SDL_VIDEODRIVER=wayland" "SDL_VIDEODRIVER=wayland,x11"; do
  read -r -a env_args <<<"$assignments"
  (cd "$workdir" && exec env -u DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" \
    WAYLAND_DISPLAY="$socket" "${env_args[@]}" "$GAME" 2>"$runtime/err") &
  pid=$!
  deadline_s=60 poll_until window_drawn || fail "with $assignments: no Wayland window was drawn"
  ! grep -E 'letrivo-sdl\.so|libSDL2' "/proc/$pid/maps" >/dev/null ||
    fail "with $assignments: the game mapped SDL"
  kill -TERM "$pid"
  expect_exit 0
  [ ! -s "$runtime/err" ] || fail "with $assignments: the game wrote to stderr: $(cat "$runtime/err")"
  pid=""
  echo "no seat on Wayland, $assignments: the Wayland window opened, SIGTERM ended it with status 0"
done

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
WAYLAND_DISPLAY=wayland-0|1|Letrivo: no display to open the window on (DISPLAY is not set, WAYLAND_DISPLAY is "wayland-0")
EOF_CASES
