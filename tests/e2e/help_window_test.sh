#!/usr/bin/env bash
# The real window: both help screens from the menu and back, and the banner's
# colours as a player sees them.
set -euo pipefail
GAME=$1 XCLOSE=$2
. "$(dirname "$0")/lib.sh"

# BGI colours 1 to 14 in their EGA shades: the banner's fourteen frames.
ega=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa 555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55)

start_game
wait_for_menu
for i in $(seq 1 14); do
  # Frame i is 170 + 5i wide around x 250; its left stroke covers the two
  # pixels left of its rounded edge.
  x=$(awk -v i="$i" 'BEGIN { print int(165 - 2.5 * i + 0.5) - 1 }')
  got=$(pixel_at "$x" 75)
  [ "$got" = "${ega[$i]}" ] || fail "frame $i at x $x is $got, expected ${ega[$i]}"
done
# The text is drawn smooth, so count its bluish pixels rather than exact ones.
blue=$(pixels_in 120 14 190 68 | awk '$3 > $1 + 64 && $3 > $2 + 64 { n++ } END { print n + 0 }')
[ "$blue" -gt 20 ] || fail "the banner text is not blue ($blue bluish pixels)"

for band in 300 350; do
  click 250 "$band"
  wait_for_pixel 150 550 000000      # the screen's back button
  [ "$(pixel_at 150 460)" = ffffff ] || fail "the menu stayed on screen"
  [ "$(pixel_at 162 75)" = 0000aa ] || fail "the banner is gone behind the help screen"
  click 250 550
  wait_for_menu
  [ "$(pixel_at 150 550)" = ffffff ] || fail "the help screen's button stayed on screen"
done
echo "both help screens shown and left; banner colours as drawn"
"$XCLOSE" "$wid"
expect_exit 0
