#!/usr/bin/env bash
# SIG$3 (TERM, INT or HUP) at each moment of a game ends it with status 0,
# says nothing on stderr and leaves the score table whole, old or new, with
# no temporary file beside it: while the window is still starting on a
# display of its own with no session bus (held there by a server grab, as a
# loaded desktop or a session bus being launched keeps it), during the
# banner, on the running board, and within each step of writing the score
# (raised there by the game itself through signalat.so). A window that
# another X client destroys ends the game the same way.
set -euo pipefail
export LC_ALL=C.UTF-8
real_game=$(realpath "$1") XCLOSE=$2 signal=$3
. "$(dirname "$0")/lib.sh"
helpers=$(dirname "$(realpath "$XCLOSE")")
GAME=$real_game

# Easy empty, so that any score takes its first place; Medium and Hard kept.
oldtable=$(printf '<empty-place-no-score> 0\n%.0s' 1 2 3
  printf '%s\n' "MED 50" "MED 40" "MED 30" "HRD 50" "HRD 40" "HRD 30")
logs=$(scratch_dir)
# The loader splits LD_PRELOAD at spaces, so the preload goes by a path
# that has none, whatever the build folder is called.
preload=$(scratch_dir)/signalat.so
cp "$helpers/signalat.so" "$preload"

# Starts the game in a fresh folder holding the old table, with no session
# bus, the rest of the arguments set in its environment; sets pid, workdir.
launch() {
  workdir=$(scratch_dir)
  printf '%s\n' "$oldtable" >"$workdir/Highscores.txt"
  (cd "$workdir" && exec env -u DBUS_SESSION_BUS_ADDRESS "$@" "$GAME" 2>"$logs/stderr") &
  pid=$!
}

wait_for_window() {
  wid=$(timeout "$patience_s" xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Letrivo$' | head -1) ||
    fail "no window titled Letrivo appeared"
}

# What the folder holds after the game: "old" or "new" table, or why neither.
table_state() {
  local left
  left=$(find "$workdir" -name 'Highscores.txt.new-*' | head -1)
  if [ -n "$left" ]; then
    echo "a temporary file left: ${left##*/}"
  elif [ "$(cat "$workdir/Highscores.txt")" = "$oldtable" ]; then
    echo old
  elif [ "$(sed -n '4,9p' "$workdir/Highscores.txt")" = "$(printf '%s\n' "$oldtable" | sed -n '4,9p')" ] &&
    [[ "$(sed -n 1p "$workdir/Highscores.txt")" =~ ^Sig\ -?[0-9]+$ ]]; then
    echo new
  else
    echo "a damaged table: $(tr '\n' '|' <"$workdir/Highscores.txt")"
  fi
}

# Ends the row: status 0, nothing on stderr, the table as $2 says.
expect_end() {
  local moment=$1 table=$2 state
  expect_exit 0
  [ ! -s "$logs/stderr" ] || fail "$moment: the game wrote on stderr: $(head -c 300 "$logs/stderr")"
  state=$(table_state)
  [ "$state" = "$table" ] || fail "$moment: $state, expected the $table table"
  echo "$moment: status 0, the $table table, no temporary file"
  rm -rf "$workdir"
  pid=""
}

# The window's start on a display of its own, held by a grab from the
# moment the game has loaded its SDL window (main has begun).
during_start() {
  local display=${DISPLAY:-} grabber fifo
  xvfb_deadline_s=$patience_s start_xvfb 640x480x24 -noreset || fail "no fresh Xvfb came up"
  local fresh=$xvfb_pid
  at_exit "kill $fresh 2>/dev/null"
  fifo=$logs/grab
  rm -f "$fifo" && mkfifo "$fifo"
  "$helpers/xgrab" <"$fifo" >"$logs/grabbed" &
  grabber=$!
  exec {hold}>"$fifo"
  local deadline=$((SECONDS + patience_s))
  until grep -qx grabbed "$logs/grabbed"; do
    [ $SECONDS -lt $deadline ] || fail "xgrab did not grab the server"
    sleep 0.05
  done
  launch
  until grep -q 'letrivo-sdl' "/proc/$pid/maps" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null || fail "the game never loaded its SDL window"
    sleep 0.01
  done
  kill -"$signal" "$pid"
  # Ends while the server is still grabbed: the start waits on nothing.
  expect_end "SIG$signal while the window starts on a grabbed display" old
  exec {hold}>&-
  wait "$grabber" || true
  kill "$fresh" && wait "$fresh" 2>/dev/null || true
  export DISPLAY=$display
}

# What ending $1 (send or destroy) is called.
ending() { if [ "$1" = send ]; then echo "SIG$signal"; else echo "the window destroyed by another client"; fi; }

during_banner() {
  launch
  wait_for_window
  [ "$(pixel_at 150 460)" != 000000 ] || fail "the banner was over before the signal"
  "$1"
  expect_end "$(ending "$1") during the banner" old
}

on_board() {
  launch
  wait_for_window
  wait_for_menu
  enter_name "Sig"
  click 250 250 # Easy
  wait_for_live_board
  "$1"
  expect_end "$(ending "$1") on the running board" old
}

within_write_step() {
  launch LD_PRELOAD="$preload" LETRIVO_SIGNAL_AT="$1 $(kill -l "$signal")"
  wait_for_window
  play_to_submit "Sig"
  expect_end "SIG$signal within the write step $1" new
}

send() { kill -"$signal" "$pid"; }
destroy() { xdotool windowclose "$wid"; }

during_start
own_display
during_banner send
on_board send
for step in opentemp write fsync rename; do within_write_step "$step"; done
if [ "$signal" = TERM ]; then
  during_banner destroy
  on_board destroy
fi
