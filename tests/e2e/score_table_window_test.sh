#!/usr/bin/env bash
# The real window and what a game does to the score table: a score that
# takes no place leaves Highscores.txt byte for byte as it was, the same
# file, with no .new beside it; a missing table in a read-only folder still
# leads to the result; a name typed with bidirectional controls is
# recorded without them; and the viewer shows such controls in a stored name
# as U+FFFD, so the row looks exactly like one with U+FFFD written there.
set -euo pipefail
# The names outside ASCII are typed and written as UTF-8 (xdotool, printf's
# \u), whatever the locale of the one who runs the test.
export LC_ALL=C.UTF-8
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"

# A game has recorded once it has made the lock file and holds it no more.
wait_for_recording() {
  local deadline=$((SECONDS + patience_s))
  until [ -e "$workdir/Highscores.txt.lock" ] &&
    ! ls -l "/proc/$pid/fd" 2>/dev/null | grep -q 'Highscores.txt.lock'; do
    [ $SECONDS -lt $deadline ] || fail "the game never finished recording"
    sleep 0.1
  done
}

# No place: CRLF, a sign, a leading zero and a tenth line all stay.
start_game
printf 'AMY 100\r\nBEN +90\r\nCAL 080\r\nMAX 50\r\nNED 40\r\nOLA 30\r\nPIA 20\r\nQUE 10\r\nRAY -5\r\nTENTH 1\r\n' \
  >"$workdir/Highscores.txt"
before=$(sha256sum <"$workdir/Highscores.txt")
inode=$(stat -c %i "$workdir/Highscores.txt")
play_to_submit "Low"
wait_for_recording
[ "$(sha256sum <"$workdir/Highscores.txt")" = "$before" ] || fail "a game that placed nothing changed the table"
[ "$(stat -c %i "$workdir/Highscores.txt")" = "$inode" ] || fail "a game that placed nothing replaced the table"
[ ! -e "$workdir/Highscores.txt.new" ] || fail "a game that placed nothing left Highscores.txt.new"
echo "a game that placed nothing left the table byte for byte, inode $inode"
click 350 525 # Exit
expect_exit 0

# No table in a folder that takes no new one: the result still shows, and
# standard error says why the score was not recorded.
stderrlog=$(scratch_dir)/stderr
start_game 2>"$stderrlog"
chmod 0555 "$workdir"
play_to_submit "Ann"
wait_for_ink 100 12 40 464    # "Correct letters chosen: 0", after the recording
[ -z "${LETRIVO_SHOTS:-}" ] || timeout 10 import -window "$wid" "$LETRIVO_SHOTS/readonly_result.png" || true
chmod 0755 "$workdir"
[ ! -e "$workdir/Highscores.txt" ] || fail "a table was made in a read-only folder"
click 350 525 # Exit
expect_exit 0
grep -q '^letrivo: score not recorded, no table can be made: ' "$stderrlog" ||
  fail "no reason on standard error: $(cat "$stderrlog")"
[ "$(wc -l <"$stderrlog")" -eq 1 ] || fail "more than one line on standard error: $(cat "$stderrlog")"
echo "a missing table in a read-only folder: the result showed, and $(cat "$stderrlog")"

# U+202E and U+2066 typed in the name never reach the table.
start_game
play_to_submit "$(printf '\u202eAnn\u2066')"
wait_for_score_file
line=$(sed -n 1p "$scores")
case "$line" in
  "Ann -"*) ;;
  *) fail "the Easy best entry is '$(printf %s "$line" | od -c | head -2)', expected Ann's score" ;;
esac
echo "typed name with bidirectional controls recorded as: $line"
click 350 525
expect_exit 0

# The viewer's Easy best row, at y 180, as pixels.
viewer_row() {
  start_game
  printf '%s -106\n' "$1" >"$workdir/Highscores.txt"
  wait_for_menu
  click 250 400 # View Highscores
  wait_for_ink 300 20 100 170
  [ -z "${2:-}" ] || timeout 10 import -window "$wid" "$2" || true
  pixels_in 300 20 100 170 | md5sum
  click 250 550 # Back
  wait_for_menu
  click 250 450 # Exit
  expect_exit 0
}
shots=${LETRIVO_SHOTS:-}
bidi=$(viewer_row "$(printf '\u202eAnn')" "${shots:+$shots/viewer_bidi.png}")
shown=$(viewer_row "$(printf '\ufffdAnn')")
[ "$bidi" = "$shown" ] || fail "the viewer does not show U+202E in a name as U+FFFD"
echo "the viewer shows U+202E in a stored name as U+FFFD"
