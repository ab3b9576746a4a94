# Knowing the puzzle of a real game: a puzzle is built from the calendar
# second in which its level is chosen, so a test that notes that second can
# rebuild it with puzzleat ($PUZZLEAT) and find a word. Sourced after lib.sh.

# Runs "$@" (the level choice) early in a second and notes it in chosen_at.
# The game builds the puzzle within milliseconds of the choice; the half
# second left is a margin that find_puzzle still checks.
choose_in_known_second() {
  local deadline=$((SECONDS + 5))
  until [ "$(date +%N | cut -c1)" -lt 5 ]; do
    [ $SECONDS -lt $deadline ] || fail "the clock never showed the first half of a second"
    sleep 0.02
  done
  chosen_at=$(date +%s)
  "$@"
}

# Which cells of a row hold the same letter, as the index of the first of
# each: "AXBA" gives "0 1 2 0".
letter_pattern() {
  awk '{ for (i = 1; i <= length($0); i++) { ch = substr($0, i, 1)
           if (!(ch in first)) first[ch] = i - 1
           printf "%s%d", (i > 1 ? " " : ""), first[ch] } print "" }'
}

# The same for the letters drawn in the board's top row: equal letters are
# drawn with equal pixels.
screen_pattern() {
  local shot c
  shot=$(mktemp --suffix=.png)
  timeout 10 import -window "$wid" -crop 300x20+40+140 +repage "$shot" 2>/dev/null ||
    fail "could not capture the board"
  for c in $(seq 0 14); do
    convert "$shot" -crop "14x16+$((3 + 20 * c))+2" +repage -depth 8 rgb:- | md5sum | cut -c1-32
  done | awk '{ if (!($1 in first)) first[$1] = NR - 1
                printf "%s%d", (NR > 1 ? " " : ""), first[$1] } END { print "" }'
  rm -f "$shot"
}

# Finds the puzzle of level $1 on screen among the seconds around
# chosen_at. Sets word_c0 word_r0 word_c1 word_r1 (a word's first and last
# cell), word_len and letters (the word letters of the whole grid).
find_puzzle() {
  local want second out
  want=$(screen_pattern)
  for second in "$chosen_at" $((chosen_at + 1)) $((chosen_at - 1)); do
    out=$("$PUZZLEAT" "$1" "$second") || fail "puzzleat failed for second $second"
    [ "$(sed -n 1p <<<"$out" | letter_pattern)" = "$want" ] || continue
    read -r word_c0 word_r0 word_c1 word_r1 <<<"$(sed -n 2p <<<"$out")"
    letters=$(sed -n 3p <<<"$out")
    word_len=$((word_c1 - word_c0 + word_r1 - word_r0 + 1))
    echo "puzzle of second $second: a word of $word_len letters from ($word_c0, $word_r0) to ($word_c1, $word_r1); $letters word letters"
    return
  done
  fail "the board matches no puzzle built around second $chosen_at"
}

# The letter score of a game that picked exactly that word: +10 for each of
# its letters, -2 for each other word letter.
word_only_score() { echo $((10 * word_len - 2 * (letters - word_len))); }

cell_x() { echo $((50 + 20 * $1)); }
cell_y() { echo $((150 + 20 * $1)); }

# A pixel of the top edge of the square on cell ($1, $2), which no other
# cell's square shares: "x y".
square_top() { echo "$((50 + 20 * $1)) $((141 + 20 * $2))"; }
