#!/usr/bin/env bash
# The accessibility bus going away under a running game while Orca listens
# for its keys: the registry killed while keys come, then the bus's own
# daemon. The game lives, its keys still act, and its clock runs. A new
# Orca then brings up a new bus, at a new address, and finds the game on
# it: its where-am-I says the cursor's place, it hears the cursor move, and
# Submit's result, which is recorded.
# Last the session bus goes, and the new accessibility bus with it, and the
# game still goes back to its menu and ends when asked. Orca runs without
# speech, in English.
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

# The Orca of the bus that went is of no more use; the next one starts the
# bus anew, as a screen reader started after a crash would.
stop_orca "$orca_pid"
home=$(scratch_dir)
orca_log=$home/orca.log
launch_orca "$home"
new_address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | tr -d ' ')
[ "$new_address" != "$address" ] || fail "the new Orca found the old bus at $address"
wait_for_tree "^    panel '' 15x15$"
echo "the game is on the new bus"
# Its where-am-I, the first key it hears, knows the cursor's place, and a
# move is said.
mark_heard
xdotool key KP_Enter
wait_for_speech "[A-Z]( picked)?, row 3, column 3\."
xdotool key Up
wait_for_speech "[A-Z]( picked)?, row 2, column 3\."
show_heard "the new Orca, on the board (KP_Enter, Up)"
mark_heard
click 425 460 # Submit Solution
wait_for_speech "(notification )?Time taken: [0-9]+\. Correct letters chosen: [0-9]+\. .*You have scored -?[0-9]+ points\."
show_heard "the new Orca, the result"
wait_for_score_file
wait_for_ink 140 10 20 465 # "Correct letters chosen: N", under the board
echo "the result was shown and recorded: $(cat "$scores" | tr '\n' ' ')"

session_bus=$(owner_pid --session org.freedesktop.DBus)
kill "$session_bus"
click 150 525 # "Back to main menu"
wait_for_menu
kill -0 "$pid" || fail "the game ended with the session bus"
echo "the game went back to its menu with the session bus gone"
click 250 450 # "Exit Game"
expect_exit 0
