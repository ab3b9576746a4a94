#!/usr/bin/env bash
# What being on the accessibility bus costs the idle game in the X11 window:
# the idle menu's and the running board's CPU and wakeups a second over 10
# seconds each, and the resident memory on the board, three ways: with no
# session bus (so no accessibility bus, the kit connects to nothing), on an
# accessibility bus with no screen reader, and with Orca running (without
# speech). Prints figures; asserts nothing. Needs an X server in DISPLAY
# (one of its own when there is none), dbus-run-session and at-spi2-core;
# Orca for the third row.
# Usage: bench/a11y_idle.sh build/letrivo
set -euo pipefail
GAME=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
. "$here/../tests/e2e/lib.sh"
. "$here/../tests/e2e/a11y.sh"
a11y_session "$@"
. "$here/idle_cost.sh"
seconds=10

own_display
session_bus=$DBUS_SESSION_BUS_ADDRESS
resident_mb() { awk -v key="$1" '$1 == key":" { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }

# One game: the menu idle, then a board idle; the figures in $row.
measure() {
  start_game
  wait_for_menu
  local menu board
  menu=$(idle_cost)
  enter_name Bench
  click 250 250 # Easy
  wait_for_live_board
  # A screen reader reads a screen as it comes, then leaves it be: the
  # idle board is measured after that.
  sleep 3
  board=$(idle_cost)
  row="menu $menu; board $board; resident $(resident_mb VmRSS) MB (peak $(resident_mb VmHWM) MB)"
  "$XCLOSE" "$wid"
  expect_exit 0
  pid=""
}
XCLOSE=$(dirname "$GAME")/tests/e2e/xclose

empty_runtime=$(scratch_dir)
chmod 700 "$empty_runtime"
saved_runtime=$XDG_RUNTIME_DIR
unset DBUS_SESSION_BUS_ADDRESS
XDG_RUNTIME_DIR=$empty_runtime
measure
echo "no session bus:             $row"
export DBUS_SESSION_BUS_ADDRESS=$session_bus XDG_RUNTIME_DIR=$saved_runtime

measure
echo "accessibility bus, no reader: $row"

if [ -x /usr/bin/orca ]; then
  home=$(scratch_dir)
  HOME=$home SPEECHD_ADDRESS="unix_socket:$home/no-speech.sock" SPEECHD_CMD=/bin/false \
    /usr/bin/python3 "$here/../tests/e2e/orca_line_log.py" --debug-file="$home/orca.log" >/dev/null 2>&1 &
  at_exit "kill $! 2>/dev/null"
  until grep -aq "ORCA: Starting ATSPI registry" "$home/orca.log" 2>/dev/null; do sleep 0.2; done
  measure
  echo "accessibility bus and Orca:  $row"
fi
