#!/usr/bin/env bash
# A blind player: the test knows only what Orca says (its debug log's
# "SPEECH OUTPUT" lines), not the screen, not the accessibility tree and
# not the puzzle. By keys alone it starts a game, hears the ten words, reads
# the grid row by row with the row key, finds one of the words in what it
# heard, walks the cursor to it, picks it with a Shift run, submits and
# hears "Correct letters chosen: N", N the word's length, inside the two
# minutes. With "wayland" as its third argument the game runs in its own
# Wayland window on a Weston nested in Xvfb.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"
. "$(dirname "$0")/a11y.sh"
. "$(dirname "$0")/orca.sh"
orca_available "the test"
a11y_session "$@"
backend=${3:-x11}

start_game_on "$backend"
start_orca

keys() { xdotool key --delay 80 "$@"; }
# The last utterance since the mark that matches the extended regex whole,
# waited for; empty when none came within $2 seconds (all the patience by
# default).
heard() {
  local deadline=$((SECONDS + ${2:-$patience_s})) found
  for (( ; ; )); do
    found=$(said_since | grep -xE -- "$1" | tail -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    [ $SECONDS -lt $deadline ] || return 0
    sleep 0.1
  done
}
must_hear() {
  local found
  found=$(heard "$1")
  [ -n "$found" ] || fail "Orca never said /$1/; it said: $(said_since | tail -20 | tr '\n' '|')"
  echo "$found"
}
button="(Start Game|Level Description|How to play|View Highscores|Exit Game) (push )?button\."

# The menu: the banner drops keys, so Down again until a button is heard,
# then Up until it is Start Game.
mark_heard
until [ -n "$(heard "$button" 2)" ]; do
  keys Down
  [ $SECONDS -lt $((patience_s * 2)) ] || fail "no menu button was ever heard"
done
for _ in 1 2 3 4 5; do
  [ -n "$(said_since | tail -1 | grep -E '^Start Game')" ] && break
  mark_heard
  keys Up
  must_hear "$button" >/dev/null
done
mark_heard
keys Return
must_hear "Enter your name: (text|entry)\." >/dev/null
xdotool type --delay 80 "Blind"
mark_heard
keys Return
must_hear "Choose level: Easy (push )?button\." >/dev/null
mark_heard
keys Return
entry=$(must_hear "(notification )?.*Find these ten words: ([A-Z]+, ){9}[A-Z]+\..*")
words=$(sed 's/.*Find these ten words: \([^.]*\)\..*/\1/' <<<"$entry" | tr -d ',')
echo "heard the words: $words"
start=$SECONDS

# The grid, a row a key: the cursor starts on the first letter.
rows=()
for r in $(seq 1 15); do
  mark_heard
  keys 1
  line=$(must_hear "(notification )?Row $r: ([A-Z] ){14}[A-Z]\.?")
  rows+=("$(sed 's/.*Row [0-9]*: //; s/\.$//; s/ //g' <<<"$line")")
  [ "$r" -lt 15 ] && keys Down
done
printf 'heard row %s\n' "${rows[@]}"

# One word, along a row (left to right or back) or a column (down or up),
# as "word row column dr dc" from its first letter, rows and columns from 0.
found=$(printf '%s\n' "${rows[@]}" | python3 -c '
import sys
rows = [line.strip() for line in sys.stdin]
words = sys.argv[1].split()
for word in words:
    for r in range(15):
        for c in range(15):
            for dr, dc in ((0, 1), (0, -1), (1, 0), (-1, 0)):
                cells = [(r + i * dr, c + i * dc) for i in range(len(word))]
                if all(0 <= y < 15 and 0 <= x < 15 and rows[y][x] == ch
                       for (y, x), ch in zip(cells, word)):
                    print(word, r, c, dr, dc)
                    sys.exit(0)
' "$words") || fail "none of the words $words is in the rows heard"
read -r word r c dr dc <<<"$found"
echo "found $word at row $((r + 1)), column $((c + 1)), going ($dr, $dc)"

# From the last row's first letter to the word's first letter.
mark_heard
moves=()
for _ in $(seq $r 13); do moves+=(Up); done
for _ in $(seq 1 "$c"); do moves+=(Right); done
[ ${#moves[@]} -gt 0 ] && keys "${moves[@]}"
must_hear "(not selected )?${word:0:1}, row $((r + 1)), column $((c + 1))\.?" >/dev/null
case "$dr,$dc" in
  0,1) way=Right ;;
  0,-1) way=Left ;;
  1,0) way=Down ;;
  *) way=Up ;;
esac
run=()
for _ in $(seq 2 ${#word}); do run+=("shift+$way"); done
mark_heard
keys "${run[@]}" Return
must_hear "(notification )?${#word} letters picked: $(sed 's/./& /g; s/ $//' <<<"$word")\.?"

# Tab through the words to Submit, and the result.
mark_heard
keys Tab Tab
must_hear "Submit Solution (push )?button\." >/dev/null
mark_heard
keys Return
result=$(must_hear "(notification )?Time taken: [0-9]+\. Correct letters chosen: [0-9]+\..*")
echo "heard: $result"
grep -q "Correct letters chosen: ${#word}\." <<<"$result" ||
  fail "picked $word (${#word} letters) and heard: $result"
taken=$(sed 's/.*Time taken: \([0-9]*\)\..*/\1/' <<<"$result")
[ "$taken" -lt 120 ] || fail "the game took $taken seconds"
! said | grep -q "Time's up" || fail "the time ran out"
echo "a blind player found $word by ear and picked it in $taken seconds ($backend)"
keys Escape
mark_heard
keys Up
must_hear "$button" >/dev/null
click 250 450 # "Exit Game", by the mouse: the test is over
expect_exit 0
