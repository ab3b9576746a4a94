#!/usr/bin/env bash
# The kit's Wayland seat under a headless sway that has no keyboard of its
# own, typed on as on-screen keyboards and remote-input tools type: every
# wtype run is a new virtual keyboard, whose first key can reach the window
# only as held at the keyboard's enter. Over four starts of a bare window
# with the seat, every key must arrive: the first letter of a word, Shift+Tab
# with Shift let go after it, a dead key's composed character, and a held
# key's repeat; SIGTERM then ends the window with status 0.
set -euo pipefail
PROBE=$(realpath "$1")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_sway 800x600
# Each wtype run is a new keyboard, and the seat's keyboard comes and goes
# with it. Its first key, when it went down before the probe had bound the
# new keyboard, reaches the probe as held at the keyboard's enter, and must
# be kept. A key that went down and up before then reaches no client at all,
# which a machine busy enough makes happen: a short pause before the first
# key leaves the probe time to bind, and the key still comes at the enter
# where the compositor is slower than that.
type_keys() {
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 20 wtype -s 300 "$@" ||
    fail "wtype $* failed"
}

expected="A u d i t BackTab+shift ShiftUp 0xc3 0xab Down"
for start in 1 2 3 4; do
  out=$runtime/out$start
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket LANG=C.UTF-8 "$PROBE" >"$out" 2>"$out.err" &
  pid=$!
  ready() { kill -0 "$pid" 2>/dev/null || fail "start $start: the probe ended: $(cat "$out.err")"; grep -qx ready "$out"; }
  deadline_s=30 poll_until ready || fail "start $start: the probe's window never came up"
  type_keys Audit
  type_keys -M shift -k Tab -m shift
  type_keys -k dead_diaeresis -k e
  type_keys -P Down -s 1000 -p Down
  got() { grep -v -x -e ready -e Down+repeat "$out" | tr '\n' ' ' | sed 's/ $//'; }
  all_in() { [ "$(got)" = "$expected" ]; }
  deadline_s=30 poll_until all_in || fail "start $start: got \"$(got)\", expected \"$expected\""
  # Held for a second: the first repeat after sway's 600 ms, then 25 a second.
  repeats=$(grep -c -x Down+repeat "$out" || true)
  [ "$repeats" -ge 3 ] && [ "$repeats" -le 40 ] || fail "start $start: Down repeated $repeats times in a second's hold"
  kill -TERM "$pid"
  expect_exit 0
  echo "start $start: $(got), Down repeated $repeats times"
done
pid=""
echo "4 starts: every first key of a new keyboard kept, composed text and repeats right"
