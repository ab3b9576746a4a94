#!/usr/bin/env bash
# The game in the player's own language is the point here: started in
# Turkish and in German (LC_ALL, LANG and LANGUAGE as a desktop sets them),
# it plays and records as in English. The board's letters stay the 26 of A
# to Z, and a name typed with the language's own letters (Turkish İ, ı, ş;
# German ü, ß) is recorded as typed. The tools that read the game stay in
# lib.sh's known locale; only the game gets the player's.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/a11y.sh"
. "$(dirname "$0")/../../scripts/locales.sh"
a11y_session "$@"

locales=$(scratch_dir)
own_display
# locale | the name typed
while IFS='|' read -r locale name; do
  if ! why=$(make_locale "$locales" "$locale"); then
    echo "skipped: $locale: $why"
    continue
  fi
  game_env=(LC_ALL="$locale" LANG="$locale" LANGUAGE="${locale%%_*}" LOCPATH="$locales")
  start_game
  wait_for_menu
  enter_name "$name"
  click 250 250 # Easy
  wait_for_live_board
  wait_for_tree "^    panel '' 15x15$"
  cells=$(grep -cE "^      table cell '[$letters], row [0-9]+, column [0-9]+'( focused)?$" <<<"$tree" || true)
  [ "$cells" -eq 225 ] || fail "$locale: $cells of the 225 cells hold one of A to Z: $(grep -m3 'table cell' <<<"$tree")"
  click 425 460 # Submit
  wait_for_score_file
  # Nothing picked: the table keeps two points off for each letter missed.
  wait_for_tree "^    label 'You have scored -?[0-9]+ points'$" " missed, row [0-9]+, column [0-9]+'$"
  want="$name $((-2 * $(grep -cE " missed, row [0-9]+, column [0-9]+'$" <<<"$tree")))"
  read -r first_name first_score <"$scores"
  [ "$first_name $first_score" = "$want" ] ||
    fail "$locale: the table's first entry is '$first_name $first_score', not '$want'"
  click 350 525 # Exit
  expect_exit 0
  echo "ok: $locale: a board of A to Z, and $want recorded as typed"
done <<'EOF_CASES'
tr_TR.UTF-8|İlkışŞ
de_DE.UTF-8|Jürgenß
EOF_CASES
