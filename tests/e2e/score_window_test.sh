#!/usr/bin/env bash
# The real window and the score table: a name typed with characters outside
# ASCII lands in Highscores.txt byte for byte; while another game holds the
# table's lock, SIGTERM and the close button still end the game at once, and
# the wait ends after its bound with the reason on standard error.
set -euo pipefail
# The names outside ASCII are typed and written as UTF-8 (xdotool, printf's
# \u), whatever the locale of the one who runs the test.
export LC_ALL=C.UTF-8
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"

name="Zoë日本"
stderrlog=$(scratch_dir)/stderr
holder=""
at_exit '[ -z "$holder" ] || kill "$holder" 2>/dev/null'

# Another game's lock on the table, held by a process of its own: a shell
# that takes it and becomes the sleep, so that ending that one process lets
# go of the lock and leaves nothing behind.
hold_lock() {
  (exec 9>"$workdir/Highscores.txt.lock" && flock 9 && exec sleep 600) >/dev/null 2>&1 &
  holder=$!
  local deadline=$((SECONDS + patience_s))
  until ! flock -n "$workdir/Highscores.txt.lock" true; do
    [ $SECONDS -lt $deadline ] || fail "the lock holder did not take the lock"
    sleep 0.1
  done
}

release_lock() { kill "$holder"; wait "$holder" 2>/dev/null || true; holder=""; }

# The game is in its wait once it has the lock file open.
wait_for_lock_wait() {
  local deadline=$((SECONDS + patience_s))
  until ls -l "/proc/$pid/fd" 2>/dev/null | grep -q 'Highscores.txt.lock'; do
    [ $SECONDS -lt $deadline ] || fail "the game never came to the lock"
    sleep 0.1
  done
}

start_game
play_to_submit "$name"
wait_for_score_file
line=$(sed -n 1p "$scores")
case "$line" in
  "$name "*) ;;
  *) fail "the Easy best entry is '$line', expected $name's score" ;;
esac
echo "typed name recorded: $line"
click 350 525                      # Exit
expect_exit 0

for ender in sigterm close; do
  start_game
  hold_lock
  play_to_submit "Ann"
  wait_for_lock_wait
  began=$SECONDS
  if [ "$ender" = sigterm ]; then kill -TERM "$pid"; else "$XCLOSE" "$wid"; fi
  expect_exit 0
  release_lock
  [ ! -f "$workdir/Highscores.txt" ] || fail "a table was written after $ender"
  echo "$ender ended the game during its wait for the lock after about $((SECONDS - began)) s"
done

start_game 2>"$stderrlog"
hold_lock
play_to_submit "Ann"
wait_for_lock_wait
began=$SECONDS
# The error stop ends the game after the bound and its own 3 seconds.
deadline=$((SECONDS + patience_s))
while kill -0 "$pid" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "the game still waits for the lock after $patience_s s"
  sleep 0.2
done
wait "$pid" || true
release_lock
grep -q '^letrivo: another game is writing the score table$' "$stderrlog" ||
  fail "no reason on standard error: $(cat "$stderrlog")"
echo "the wait ended after about $((SECONDS - began)) s with: $(grep '^letrivo:' "$stderrlog")"
