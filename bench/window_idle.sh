#!/usr/bin/env bash
# What the game costs while the player does nothing, in the real window:
# the idle menu's and the running board's CPU over 10 seconds and their
# wakeups a second (every time one of the game's threads was put on a CPU,
# from /proc/PID/task/*/schedstat), the peak resident memory, how late the
# board's clock shows a new number after the wall clock's second begins, and
# how long a click on a letter takes to reach the picture. Prints figures; it
# asserts nothing. Needs an X server in DISPLAY.
# Usage: bench/window_idle.sh build/letrivo build/bench/xpresstime
set -euo pipefail
GAME=$(realpath "$1")
timer=$(realpath "$2")
. "$(dirname "$0")/../tests/e2e/lib.sh"
seconds=10

. "$(dirname "$0")/idle_cost.sh"

# Milliseconds from the start of the wall clock's second to the moment the
# clock number's area (logical 110..150 x 442..458) shows its next value.
clock_lag_ms() {
  local at
  at=$(timeout 30 "$timer" change "$wid" 25 110 442 40 16) || fail "the clock number never changed"
  awk -v t="$at" 'BEGIN { printf "%.1f", (t - int(t)) * 1000 }'
}

# Milliseconds from a press on the letter at column $1, row $2 to its square
# drawn (the square's right edge).
click_ms() {
  local x=$((50 + 20 * $1)) y=$((150 + 20 * $2))
  timeout 30 "$timer" time "$wid" "$x" "$y" 10 "$((x + 10)),$y=000000" || fail "no square at ($x, $y)"
}

start_game
wait_for_menu
menu=$(idle_cost)

enter_name Bench
click 250 250 # Easy
wait_for_live_board
lags=("$(clock_lag_ms)" "$(clock_lag_ms)")
board=$(idle_cost)
clicks=()
for c in 2 4 6 8 10; do
  # The game idle again, past the frame it holds a changed picture for, as
  # a player's next click finds it.
  sleep 0.1
  clicks+=("$(click_ms "$c" 7)")
done
peak_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")

echo "idle menu over $seconds s:      $menu"
echo "running board over $seconds s:  $board"
echo "clock's new number after the wall clock's second: ${lags[*]} ms"
echo "click on a letter to its square drawn: ${clicks[*]} ms"
awk -v kb="$peak_kb" 'BEGIN { printf "peak resident memory: %.1f MB\n", kb / 1024 }'
