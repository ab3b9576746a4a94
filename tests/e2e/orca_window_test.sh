#!/usr/bin/env bash
# Orca itself reads the game: what it speaks, from its debug log's "SPEECH
# OUTPUT" lines, as the focus moves through the menu, a name is typed and a
# letter of the board is picked. Orca runs with no speech server (its
# speech-dispatcher client finds none and may start none), so it only logs
# what it would say.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/a11y.sh"
[ -x /usr/bin/orca ] || { echo "SKIP: the Orca test needs orca"; exit 77; }
# Orca refuses to start beside another Orca of the same user, and the test
# will not replace the player's own screen reader.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "SKIP: an Orca of this user runs already, and Orca starts no second one"
  exit 77
fi
a11y_session "$@"

home=${LETRIVO_ORCA_HOME:-$(scratch_dir)}
log=$home/orca.log
said() { grep -a -o "SPEECH OUTPUT: '[^']*'" "$log" 2>/dev/null | sed "s/^SPEECH OUTPUT: //"; }
# Waits until Orca has said the line (exactly, quotes included) since the mark.
mark=0
wait_for_speech() {
  local deadline=$((SECONDS + patience_s))
  until said | tail -n +$((mark + 1)) | grep -qxE -- "$1"; do
    [ $SECONDS -lt $deadline ] || fail "Orca never said $1; it said: $(said | tail -n +$((mark + 1)) | tr '\n' ' ')"
    sleep 0.2
  done
}
next() { mark=$(said | wc -l); }

own_display
start_game
wait_for_tree "^    push button 'Exit Game'" # the menu, on the bus
# The lines below are Orca's English, which lib.sh's locale chooses.
HOME=$home SPEECHD_ADDRESS="unix_socket:$home/no-speech.sock" SPEECHD_CMD=/bin/false \
  /usr/bin/python3 "$(dirname "$0")/orca_line_log.py" --debug-file="$log" >"$home/orca.out" 2>&1 &
at_exit "kill $! 2>/dev/null"
# Orca 43 says the first, Orca 48 the second, as it begins to listen.
orca_ready() { grep -aqE "ORCA: Starting (ATSPI registry|Atspi main event loop)" "$log" 2>/dev/null; }
# Another Orca of this user that the check above could not see (another run
# of this test, in another folder or chroot, under python3's name) makes
# Orca refuse as it starts: the same reason to skip.
refused() { grep -aq "Another screen reader process is already running" "$home/orca.out"; }
deadline=$((SECONDS + patience_s))
until orca_ready; do
  if refused; then
    echo "SKIP: another Orca of this user started first, and Orca starts no second one"
    exit 77
  fi
  [ $SECONDS -lt $deadline ] || fail "Orca did not start: $(tail -3 "$home/orca.out")"
  sleep 0.2
done

next
xdotool key Down # shows the focus
# Later Orcas say "button" where Debian 12's says "push button".
wait_for_speech "'Start Game (push )?button\.'"
xdotool key Down
wait_for_speech "'Level Description (push )?button\.'"
echo "--- the menu:"; said | tail -n +$((mark + 1)) | sed 's/^/  /'

next
xdotool key Up Return
wait_for_speech "'Enter your name: (text|entry)\.'"
xdotool type --delay 100 "Bo"
wait_for_speech "'o ?'" # Orca 48 echoes a letter without the space
echo "--- the name entry:"; said | tail -n +$((mark + 1)) | sed 's/^/  /'

next
xdotool key Return
wait_for_tree "^    push button 'Hard'"
xdotool key e
wait_for_speech "'(notification )?120 seconds left!( Find these ten words: .*)?'" # Orca 48 says the role apart
wait_for_tree "^    panel '' 15x15$"
xdotool key Down # the cursor, shown at once on the first letter, moves a row down
wait_for_tree "^      table cell '[$letters], row 2, column 1' focused$"
letter=$(grep -m1 -oE "^      table cell '[$letters], row 2, column 1' focused$" <<<"$tree" | sed "s/.*cell '\(.\).*/\1/")
wait_for_speech "'(not selected )?$letter, row 2, column 1\.'" # Orca 48 says a cell's state first
xdotool key space
wait_for_speech "'selected'"
echo "--- the board and a pick:"; said | tail -n +$((mark + 1)) | sed 's/^/  /'

click 350 525 # "Exit"
expect_exit 0
echo "Orca spoke the menu's buttons, the name typed, the clock and the letter picked"
