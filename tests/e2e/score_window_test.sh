#!/usr/bin/env bash
# The real window and the score table: a name typed with characters outside
# ASCII lands in Highscores.txt byte for byte; a lock on the table kept by
# another process, another game's or a reader's of another user, keeps no
# one from the result: the status line says the table is busy, SIGTERM and
# the close button still end the game at once, and the score is recorded as
# soon as the lock is let go while the result is shown.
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

# A lock of kind $2 (-x or -s) on file $1, kept by a process of its own run
# as "${as[@]}": a shell that takes it and becomes the sleep, so that ending
# that one process lets go of the lock and leaves nothing behind.
as=()
keep_lock() {
  "${as[@]}" sh -c 'exec 9<"$1" && flock "$2" 9 && exec sleep 600' sh "$1" "$2" >/dev/null 2>&1 &
  holder=$!
  local deadline=$((SECONDS + patience_s))
  until ! flock -n -x "$1" true; do
    [ $SECONDS -lt $deadline ] || fail "the lock holder did not take the lock"
    sleep 0.1
  done
}

release_lock() { kill "$holder"; wait "$holder" 2>/dev/null || true; holder=""; }

# The status line is centred at (250, 580): the score alone starts right of
# x 160, "Please wait while your score is being calculated" right of x 110,
# and the note that the table is busy left of x 78.
busy_note_shown() { [ "$(inked_in 28 16 78 572)" -gt 0 ]; }
wait_for_busy_note() {
  wait_for_ink 100 12 40 464 # "Correct letters chosen: 0": the result is up
  local deadline=$((SECONDS + patience_s))
  until busy_note_shown; do
    [ $SECONDS -lt $deadline ] || fail "the result never said the table was busy"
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
  touch "$workdir/Highscores.txt.lock"
  keep_lock "$workdir/Highscores.txt.lock" -x # another game's
  play_to_submit "Ann"
  wait_for_busy_note
  began=$SECONDS
  if [ "$ender" = sigterm ]; then kill -TERM "$pid"; else "$XCLOSE" "$wid"; fi
  expect_exit 0
  release_lock
  [ ! -f "$workdir/Highscores.txt" ] || fail "a table was written after $ender"
  echo "$ender ended the game while its score waited for the lock after about $((SECONDS - began)) s"
done

# A reader of another user, who may only read the table, keeps a shared
# lock on it: the result is shown and says so, the table stays as it was,
# and the score is in it once the reader lets go.
start_game 2>"$stderrlog"
printf 'AMY -900\nBEN -900\nCAL -900\nMAX 50\nNED 40\nOLA 30\nPIA 20\nQUE 10\nRAY -5\n' >"$workdir/Highscores.txt"
chmod 0644 "$workdir/Highscores.txt"
if [ "$(id -u)" -eq 0 ]; then
  chmod 0755 "$workdir"
  as=(setpriv --reuid=64101 --regid=64101 --clear-groups)
  reader="user 64101"
else
  reader="this same user (another user needs root)"
fi
keep_lock "$workdir/Highscores.txt" -s
before=$(sha256sum <"$workdir/Highscores.txt")
play_to_submit "Ann"
wait_for_busy_note
[ -z "${LETRIVO_SHOTS:-}" ] || timeout 10 import -window "$wid" "$LETRIVO_SHOTS/busy_result.png" || true
sleep 2 # two of the game's tries, which must write nothing
[ "$(sha256sum <"$workdir/Highscores.txt")" = "$before" ] || fail "the table was written while the reader kept its lock"
released=$SECONDS
release_lock
deadline=$((SECONDS + patience_s))
easy_best_is_ann() { case "$(sed -n 1p "$workdir/Highscores.txt")" in "Ann "*) ;; *) return 1 ;; esac; }
until easy_best_is_ann && ! busy_note_shown; do
  [ $SECONDS -lt $deadline ] || fail "the score was not recorded after the lock was let go: $(head -1 "$workdir/Highscores.txt")"
  sleep 0.2
done
echo "with $reader keeping a shared lock the result showed the table busy; recorded $((SECONDS - released)) s after the lock was let go"
click 350 525 # Exit
expect_exit 0
as=()
grep -q "^letrivo: score not recorded yet: the score table's lock is kept by another process$" "$stderrlog" ||
  fail "no reason on standard error: $(cat "$stderrlog")"
