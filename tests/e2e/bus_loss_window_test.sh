#!/usr/bin/env bash
# The accessibility bus going away under a running game while Orca listens
# for its keys: the registry killed while keys come, then the bus's own
# daemon. The game lives, its keys still act, its clock runs, and Submit
# shows and records the result. Orca runs without speech, in English.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/a11y.sh"
. "$(dirname "$0")/orca.sh"
orca_available "the bus test"
a11y_session "$@"

own_display
start_game
wait_for_tree "^    push button 'Exit Game'"
home=$(scratch_dir)
log=$home/orca.log
launch_orca "$home"
# Orca hears the game's keys: its key listener is registered.
xdotool key Down
deadline=$((SECONDS + patience_s))
until grep -aq "PROCESS ATSPI_KEY_PRESSED_EVENT: 'Down'" "$log"; do
  [ $SECONDS -lt $deadline ] || fail "Orca never heard a key of the game's"
  sleep 0.2
done

enter_name Bo
xdotool key e
wait_for_live_board
wait_for_pixel 43 150 7a00e6 # the cursor on the first letter

# The processes of this test's own session, found by their names on the buses.
owner_pid() { # bus option, well-known name
  dbus-send "$1" --print-reply=literal --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.GetConnectionUnixProcessID "string:$2" | awk '{ print $2 }'
}
address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | tr -d ' ')
launcher=$(owner_pid --session org.a11y.Bus)
registry=$(owner_pid --bus="$address" org.a11y.atspi.Registry)
bus=$(pgrep -P "$launcher" -x dbus-daemon) || fail "no bus daemon under the launcher $launcher"
[ -n "$registry" ] && [ -n "$bus" ] || fail "the registry ($registry) or the bus ($bus) was not found"

clock_before=$(pixels_in 30 14 115 437)
# The registry goes while keys come, then the bus itself.
xdotool key --delay 20 Right space Right Right space Down space &
keys=$!
kill "$registry"
wait "$keys"
wait_for_pixel 103 170 7a00e6 # all seven keys acted: the cursor at row 2, column 4
kill "$bus"
xdotool key --delay 20 Down Left space
wait_for_pixel 83 190 7a00e6
kill -0 "$pid" || fail "the game ended with the bus"
echo "the game took its keys with the registry and then the bus gone"

deadline=$((SECONDS + patience_s))
until [ "$(pixels_in 30 14 115 437)" != "$clock_before" ]; do
  [ $SECONDS -lt $deadline ] || fail "the clock stood still after the bus went"
  sleep 0.5
done
echo "the clock ran on"

click 425 460 # Submit Solution
wait_for_score_file
wait_for_ink 140 10 20 465 # "Correct letters chosen: N", under the board
echo "the result was shown and recorded: $(cat "$scores" | tr '\n' ' ')"
click 350 525 # "Exit"
expect_exit 0
