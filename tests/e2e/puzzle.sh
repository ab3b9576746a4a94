# Knowing the puzzle of a real game: a puzzle is built from the calendar
# second in which its level is chosen, so a test notes the seconds in which
# that can have happened, rebuilds the puzzle of each with puzzleat
# ($PUZZLEAT), and keeps the one whose letters are those on the screen.
# Sourced after lib.sh.

# Runs "$@" (the level choice) and notes the second before it in chosen_at;
# find_puzzle takes every second from there to the moment it looks.
choose_level() {
  chosen_at=$(date +%s)
  "$@"
}

# The drawn letters of the 225 cells, one line a cell in reading order, each
# the colours of the cell's inner 14x16 pixels: equal letters are drawn
# with equal pixels, since cells lie whole pixels apart. The board must be
# up with no square or cursor on it.
screen_cells() {
  timeout 30 import -window "$wid" -crop 300x300+40+140 +repage -depth 8 txt:- 2>/dev/null |
    awk -F'[,: ]+' '/^[0-9]/ { x = $1; y = $2; cx = x % 20; cy = y % 20
      if (cx < 3 || cx >= 17 || cy < 2 || cy >= 18) next
      k = int(y / 20) * 15 + int(x / 20); cell[k] = cell[k] substr($0, index($0, "#"), 7) }
      END { for (k = 0; k < 225; k++) print cell[k] }'
}

# Whether the 15 rows of letters on standard input are what the screen
# cells in file $1 show: one drawing for each letter and one letter for
# each drawing, over the whole grid.
letters_match() {
  awk -v cells="$1" '{ for (i = 1; i <= 15; i++) letter[n++] = substr($0, i, 1) }
    END { if (n != 225) exit 1
          for (k = 0; k < 225; k++) {
            if ((getline drawn <cells) <= 0 || drawn == "") exit 1
            l = letter[k]
            if ((drawn in of) && of[drawn] != l) exit 1
            if ((l in drawing) && drawing[l] != drawn) exit 1
            of[drawn] = l; drawing[l] = drawn } }'
}

# Finds the puzzle of level $1 on screen among the seconds since chosen_at;
# exactly one may match. Sets word_c0 word_r0 word_c1 word_r1 (the first
# listed word's first and last cell, in the order it is read), word_len and
# letters (the word letters of the whole grid).
find_puzzle() {
  local cells second out found="" now
  cells=$(scratch_dir)/cells
  screen_cells >"$cells"
  [ "$(grep -c . "$cells")" -eq 225 ] || fail "could not capture the board's 225 cells"
  now=$(date +%s)
  for second in $(seq "$chosen_at" "$now"); do
    out=$("$PUZZLEAT" "$1" "$second") || fail "puzzleat failed for second $second"
    head -15 <<<"$out" | letters_match "$cells" || continue
    [ -z "$found" ] || fail "the board matches the puzzles of seconds $found and $second"
    found=$second
    read -r word_c0 word_r0 word_c1 word_r1 <<<"$(sed -n 16p <<<"$out")"
    letters=$(sed -n 17p <<<"$out")
  done
  [ -n "$found" ] || fail "the board matches no puzzle built from second $chosen_at to $now"
  # One of the two spans is 0: a word lies along a row or a column.
  word_len=$(((word_c1 - word_c0) + (word_r1 - word_r0)))
  word_len=$((${word_len#-} + 1))
  echo "puzzle of second $found: a word of $word_len letters from ($word_c0, $word_r0) to ($word_c1, $word_r1); $letters word letters"
}

# The letter score of a game that picked exactly that word: +10 for each of
# its letters, -2 for each other word letter.
word_only_score() { echo $((10 * word_len - 2 * (letters - word_len))); }

cell_x() { echo $((50 + 20 * $1)); }
cell_y() { echo $((150 + 20 * $1)); }

# A pixel of the top edge of the square on cell ($1, $2), which no other
# cell's square shares: "x y".
square_top() { echo "$((50 + 20 * $1)) $((141 + 20 * $2))"; }

# Waits until the submission has marked cell ($1, $2) as picked: its square
# turned light green (a word letter) or light red (another), for at most $3
# seconds.
wait_for_marked() {
  local deadline=$((SECONDS + ${3:-$patience_s})) got
  until [[ "$(pixel_at $(square_top "$1" "$2"))" =~ ^(55ff55|ff5555)$ ]]; do
    got=$(pixel_at $(square_top "$1" "$2"))
    [ $SECONDS -lt $deadline ] || fail "cell ($1, $2) was not marked as picked (its square is $got)"
    sleep 0.2
  done
}
