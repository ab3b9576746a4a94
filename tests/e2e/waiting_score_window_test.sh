#!/usr/bin/env bash
# A score that waits on the result screen for a table another process keeps
# locked is given up aloud whichever way the game is left: "Back to main
# menu", "Exit Game", the close button, SIGTERM, SIGHUP, or the window
# destroyed by another client each end with status 0 and one line saying
# the score was not recorded. A table of a co-player's own, put in place
# while the score waits and not writable by this player, gives the score up
# at the next retry with one line, and the result stays on screen.
set -euo pipefail
export LC_ALL=C.UTF-8
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"

logs=$(scratch_dir)
holder=""
at_exit '[ -z "$holder" ] || kill "$holder" 2>/dev/null'
waits="letrivo: score not recorded yet: the score table's lock is kept by another process"
givenup="letrivo: score not recorded: the score table's lock is kept by another process for as long as the result was shown"

# Keeps the table's lock file locked by a process of its own, one that
# ending lets the lock go.
keep_lock() {
  local lockfile="$workdir/Highscores.txt.lock"
  sh -c 'exec 9>"$1" && flock -x 9 && exec sleep 600' sh "$lockfile" &
  holder=$!
  local deadline=$((SECONDS + patience_s))
  until ! flock -n -x "$lockfile" true; do
    [ $SECONDS -lt $deadline ] || fail "the lock holder did not take the lock"
    sleep 0.1
  done
}

# Up to the result of a game whose score waits for the lock.
to_waiting_result() {
  own_display
  workdir=$(scratch_dir)
  keep_lock
  (cd "$workdir" && exec "$GAME" 2>"$logs/stderr") &
  pid=$!
  wid=$(timeout "$patience_s" xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Letrivo$' | head -1) ||
    fail "no window titled Letrivo appeared"
  play_to_submit "Wait"
  wait_for_ink 100 12 40 464 # "Correct letters chosen: 0": the result is up
  wait_for_line "$waits"
}

wait_for_line() {
  local deadline=$((SECONDS + patience_s))
  until grep -qxF "$1" "$logs/stderr"; do
    [ $SECONDS -lt $deadline ] || fail "stderr never said '$1': $(cat "$logs/stderr")"
    sleep 0.1
  done
}

# Stderr is the waiting line and then $1, nothing else.
expect_lines() {
  local want
  want=$(printf '%s\n%s' "$waits" "$1")
  [ "$(cat "$logs/stderr")" = "$want" ] || fail "stderr was: $(cat "$logs/stderr")"
}

end_row() {
  kill "$holder" && wait "$holder" 2>/dev/null || true
  holder="" pid=""
  rm -rf "$workdir"
}

# way: how the result is left
ways=(back exit close TERM HUP destroy)
for way in "${ways[@]}"; do
  to_waiting_result
  case $way in
    back)
      click 150 525 # Back to main menu
      wait_for_menu
      wait_for_line "$givenup"
      click 250 450 # Exit Game
      ;;
    exit) click 350 525 ;;
    close) "$XCLOSE" "$wid" ;;
    TERM | HUP) kill -"$way" "$pid" ;;
    destroy) xdotool windowclose "$wid" ;;
  esac
  expect_exit 0
  expect_lines "$givenup"
  [ ! -s "$workdir/Highscores.txt" ] || fail "$way: a score was written into the locked table"
  echo "$way: status 0, stderr: $givenup"
  end_row
done

# The status line, centred at (250, 580): the score alone starts right of
# x 160, a note after it (busy, or not recorded) reaches left of x 150.
status_line() { pixels_in 420 16 40 572 | md5sum; }

# A co-player's table in place of the one locked. Read-only even to its
# owner, so that root too may not write it.
to_waiting_result
busy_line=$(status_line)
printf 'MAX 90\n' >"$logs/theirs"
chmod 0444 "$logs/theirs"
mv "$logs/theirs" "$workdir/Highscores.txt"
line="letrivo: score not recorded, given up: Highscores.txt: read-only (owner may not write)"
wait_for_line "$line"
deadline=$((SECONDS + patience_s))
while [ "$(status_line)" = "$busy_line" ]; do
  [ $SECONDS -lt $deadline ] || fail "the status line still says the table is busy"
  sleep 0.1
done
[ "$(inked_in 60 16 90 572)" -gt 0 ] || fail "the status line no longer says the score is not recorded"
wait_for_ink 100 12 40 464 # the result still up
click 350 525              # Exit Game: the result still takes its buttons
expect_exit 0
expect_lines "$line"
[ "$(cat "$workdir/Highscores.txt")" = "MAX 90" ] || fail "the co-player's table was changed"
echo "the table swapped while the score waited: the result stayed, stderr: $line"
end_row
