#!/usr/bin/env bash
# The viewer's rows read left to right as name, blank, score, whatever script
# the name is in. For each name, two pictures of its row with two scores of
# the same width: the pixels that differ, the score's, must all lie at the
# right end of the row's ink. A row turned around by a right-to-left name
# ("3- שלום" for "שלום -3") changes at its left end; one with the score taken
# into the name ("A7- ש") changes in its middle. Runs its own X server and
# one game: the viewer reads the table anew each time it opens.
set -euo pipefail
# The names outside ASCII are typed and written as UTF-8 (xdotool, printf's
# \u), whatever the locale of the one who runs the test.
export LC_ALL=C.UTF-8
GAME=$1 XCLOSE=$2
here=$(dirname "$0")
. "$here/lib.sh"
pictures=$(scratch_dir)

# The Easy best row, y 172 to 188, of the whole width of the window.
row_w=500 row_h=18 row_y=171

# From the menu, shows the viewer with name and points as the Easy best
# entry, saves its row's pixels to $3 and goes back to the menu.
row_picture() {
  printf '%s %s\n' "$1" "$2" >"$workdir/Highscores.txt"
  click 250 400 # View Highscores
  wait_for_ink 300 16 100 172 30
  pixels_in "$row_w" "$row_h" 0 "$row_y" >"$3"
  [ -z "${LETRIVO_SHOTS:-}" ] || timeout 10 import -window "$wid" "$LETRIVO_SHOTS/$(basename "$3").png" || true
  click 250 550 # Back
  wait_for_menu
}

# "left right changedleft changedright" of two pictures: the row's ink in
# either, and the columns whose pixels differ.
compare_rows() {
  paste -d' ' "$1" "$2" | awk -v w="$row_w" '
    { x = (NR - 1) % w
      ink = ($1 + $2 + $3 < 3 * 200) || ($4 + $5 + $6 < 3 * 200)
      if (ink) { if (l == "" || x < l) l = x; if (x > r) r = x }
      if ($1 != $4 || $2 != $5 || $3 != $6) { if (cl == "" || x < cl) cl = x; if (x > cr) cr = x } }
    END { if (cl == "") print l, r, "none"; else print l, r, cl, cr }'
}

check_name() {
  local what=$1 name=$2 one=$3 other=$4 l r cl cr
  row_picture "$name" "$one" "$pictures/$what-1"
  row_picture "$name" "$other" "$pictures/$what-2"
  read -r l r cl cr <<<"$(compare_rows "$pictures/$what-1" "$pictures/$what-2")"
  [ -n "$l" ] || fail "$what: the row shows no ink"
  [ "$cl" != none ] || fail "$what: the two scores $one and $other look the same"
  # The score is the last few characters of the row: every change lies in
  # its last quarter.
  awk -v l="$l" -v r="$r" -v cl="$cl" 'BEGIN { exit !(cl > l + 0.75 * (r - l)) }' ||
    fail "$what: the score changes columns $cl to $cr of a row inked from $l to $r, not at its right end"
  echo "$what: row inked from x $l to $r, the score changes x $cl to $cr"
}

start_game
wait_for_menu
check_name hebrew "$(printf 'שלום')" -3 -8
check_name arabic "$(printf 'سلام')" -34 -39
check_name mixed "$(printf 'Aש')" -7 -2
check_name arabic_letter_mark "$(printf '\u061c99')" 5 6
click 250 450 # Exit Game
expect_exit 0
echo "every row keeps its score at its right end"
