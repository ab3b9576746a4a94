#!/usr/bin/env bash
# What the Wayland window costs while the player does nothing: the idle
# menu's and the running board's CPU over 10 seconds and their wakeups a
# second (every time one of the game's threads was put on a CPU, from
# /proc/PID/task/*/schedstat), on a Weston nested in its own Xvfb at output
# scale ${2:-1}, with its thread count. Prints figures; asserts nothing.
# Usage: bench/wayland_idle.sh build/letrivo [scale]
set -euo pipefail
GAME=$(realpath "$1")
XCLOSE=$(dirname "$GAME")/tests/e2e/xclose
here=$(dirname "$(realpath "$0")")
. "$here/../tests/e2e/lib.sh"
. "$here/../tests/e2e/servers.sh"
seconds=10

. "$here/idle_cost.sh"

start_own_xvfb 1280x1280x24
start_weston "${2:-1}"
start_wayland_game
find_picture >/dev/null
park_pointer
wait_for_menu 60
menu=$(idle_cost)
threads=$(ls /proc/"$pid"/task | wc -l)
enter_name Bench
click 250 250 # Easy
wait_for_live_board 30
park_pointer
board=$(idle_cost)

echo "Wayland (Weston, scale ${2:-1}), idle menu over $seconds s:      $menu"
echo "Wayland (Weston, scale ${2:-1}), running board over $seconds s:  $board"
echo "threads: $threads"
