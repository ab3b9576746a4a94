#!/usr/bin/env bash
# The real window, in an X server of its own, under libfaketime: the
# calendar clock set back a minute during play gives no time back. The shown
# number never goes up again, and goes on down at the pace of real time.
set -euo pipefail
GAME=$1 XCLOSE=$2
here=$(dirname "$0")
faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1)
[ -n "$faketime_lib" ] || { echo "FAIL: libfaketime is not installed" >&2; exit 1; }
. "$here/lib.sh"
own_display  # before the clock is faked: the X server keeps the real one
setting=$(scratch_dir)/offset

# The calendar clock as the game reads it: the real one moved by the offset
# in $setting, read afresh on every call. The steady clock stays real.
echo "+0" >"$setting"
export LD_PRELOAD=$faketime_lib FAKETIME_TIMESTAMP_FILE=$setting FAKETIME_NO_CACHE=1
export FAKETIME_DONT_FAKE_MONOTONIC=1
# A sanitizer build's game would refuse a library loaded ahead of its runtime.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
start_game
unset LD_PRELOAD

# The clock's number, left of "seconds left!", as a picture.
number() { pixels_in 30 14 115 443 | md5sum | cut -c1-32; }
wait_until_number_changes() {
  local from=$1 deadline=$((SECONDS + $2)) now
  while now=$(number) && [ "$now" = "$from" ]; do
    [ $SECONDS -lt $deadline ] || fail "the clock's number stayed as it was for $2 s"
    sleep 0.2
  done
}

wait_for_menu
enter_name "Tim"
click 250 250 # Easy
wait_for_live_board 30
shown120=$(number)
wait_until_number_changes "$shown120" 20 # to 110
shown110=$(number)
echo "-60" >"$setting"
echo "the calendar clock was set back 60 s at 110 seconds left"
# Until the number moves on to 100, about ten seconds of real time later, it
# must show 110 and nothing else: 120 again would be time given back.
deadline=$((SECONDS + 20))
while now=$(number) && [ "$now" = "$shown110" ]; do
  [ $SECONDS -lt $deadline ] || fail "the clock stopped after the calendar was set back"
  sleep 0.2
done
[ "$now" != "$shown120" ] || fail "the clock went back up to 120 after the calendar was set back"
wait_for_ink 20 12 120 444 2 # a number is shown, not a blank
echo "the clock went on down from 110 and never showed more"

click 350 525 # Exit
expect_exit 0
