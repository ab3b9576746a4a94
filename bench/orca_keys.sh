#!/usr/bin/env bash
# Keys with a screen reader listening: how long a key takes to reach the
# picture on the board (Right moving the cursor, sent with XTest), and how
# far behind the last of 40 keys sent 8 ms apart the picture is (14 Rights,
# 14 Downs, 12 Lefts: the cursor ends on a cell it passed no other time),
# on an accessibility bus with no screen reader and with Orca (no speech,
# English). Where gnome-mines is installed, the same under the same Orca:
# a Right on its minefield, and a run of 40 arrows, timed to the last
# change of its picture. Prints figures; asserts nothing. Needs an X
# server (one of its own when there is none), dbus-run-session,
# at-spi2-core and Orca; run it under flock /tmp/orca.lock.
# Usage: bench/orca_keys.sh build/letrivo build/bench/xpresstime [rounds, at most 13]
set -euo pipefail
GAME=$(realpath "$1")
timer=$(realpath "$2")
rounds=${3:-10}
[ "$rounds" -le 13 ] || rounds=13
here=$(dirname "$(realpath "$0")")
. "$here/../tests/e2e/lib.sh"
. "$here/../tests/e2e/a11y.sh"
a11y_session "$@"
own_display
focus=7a00e6

orca_pid=""
start_orca() {
  local home
  home=$(scratch_dir)
  HOME=$home LC_ALL=C.UTF-8 SPEECHD_ADDRESS="unix_socket:$home/no-speech.sock" SPEECHD_CMD=/bin/false \
    /usr/bin/python3 "$here/../tests/e2e/orca_line_log.py" --debug-file="$home/orca.log" >"$home/orca.out" 2>&1 &
  orca_pid=$!
  at_exit "kill $orca_pid 2>/dev/null"
  local deadline=$((SECONDS + patience_s))
  until grep -aqE "ORCA: Starting (ATSPI registry|Atspi main event loop)" "$home/orca.log" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "Orca did not start: $(tail -3 "$home/orca.out")"
    sleep 0.2
  done
}

burst_keys=()
for _ in $(seq 14); do burst_keys+=(Right); done
for _ in $(seq 14); do burst_keys+=(Down); done
for _ in $(seq 12); do burst_keys+=(Left); done

# One game: the figures in $row.
measure_letrivo() {
  start_game
  wait_for_menu
  timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || true
  enter_name Bench
  xdotool key e
  wait_for_live_board
  wait_for_pixel 43 150 "$focus"
  local right=() c
  for c in $(seq "$rounds"); do
    sleep 0.2 # the game and the reader idle again, as a player's next key finds them
    right+=("$("$timer" key "$wid" Right 5 $((43 + 20 * c)),150=$focus $((43 + 20 * (c - 1))),150=ffffff)")
  done
  xdotool key Home Up
  wait_for_pixel 43 150 "$focus"
  sleep 0.5
  local behind
  behind=$("$timer" burst "$wid" 8 20 83,430=$focus -- "${burst_keys[@]}")
  row="Right to picture: ${right[*]} ms; 40 keys 8 ms apart, shown ${behind} ms after the last"
  click 350 525 # "Exit"
  expect_exit 0
  pid=""
}

mines_keys=()
for _ in 1 2; do
  for k in Right Down Left Up; do for _ in $(seq 7); do mines_keys+=("$k"); done; done
done
mines_keys=("${mines_keys[@]:0:40}")

measure_mines() {
  local home mpid mwid
  home=$(scratch_dir)
  HOME=$home GSETTINGS_BACKEND=memory LC_ALL=C.UTF-8 /usr/games/gnome-mines >/dev/null 2>&1 &
  mpid=$!
  mwid=$(timeout "$patience_s" xdotool search --sync --onlyvisible --pid "$mpid" | head -1) ||
    fail "gnome-mines showed no window"
  timeout 5 xdotool windowfocus --sync "$mwid" 2>/dev/null || true
  sleep 2 # its size chooser, drawn
  xdotool key Return # the smallest minefield
  sleep 2
  local right=() _
  for _ in $(seq "$rounds"); do
    sleep 0.2
    right+=("$("$timer" settle "$mwid" 0 300 20 60 400 400 -- Right)")
  done
  local behind
  behind=$("$timer" settle "$mwid" 8 300 20 60 400 400 -- "${mines_keys[@]}")
  row="Right to picture: ${right[*]} ms; 40 keys 8 ms apart, shown ${behind} ms after the last"
  kill "$mpid"
  wait "$mpid" 2>/dev/null || true
}

echo "Keys to picture, $rounds keys each (a display frame is 16.7 ms):"
measure_letrivo
echo "  Letrivo, no screen reader:    $row"
mines() {
  [ -x /usr/games/gnome-mines ] || return 0
  measure_mines || row="not measured: its window could not be read"
  echo "  gnome-mines, $1 $row"
}
mines "no screen reader:"
start_orca
measure_letrivo
echo "  Letrivo, Orca listening:      $row"
mines "Orca listening:  "
