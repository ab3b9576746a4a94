#!/usr/bin/env bash
# How long the X11 window takes to come up: from the game's start to its
# window shown, and to the menu drawn in it, over a number of starts (the
# first one, with cold caches, left out), as the median and the fastest.
# Each game named is started in turn, so that two builds share the machine's
# moments alike. Prints figures; asserts nothing. Needs an X server in
# DISPLAY with no window manager (the window's pixels are read at once).
# Usage: bench/x11_start.sh build/bench/xpresstime GAME [GAME ...]
#        (LETRIVO_STARTS: the starts a game, default 20)
set -euo pipefail
# What the tools here print is read in a known language.
export LC_ALL=C.UTF-8
unset LANGUAGE
timer=$(realpath "$1")
shift
games=()
for game in "$@"; do games+=("$(realpath "$game")"); done
starts=${LETRIVO_STARTS:-20}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
declare -A shown drawn
for round in $(seq 0 "$starts"); do
  for game in "${games[@]}"; do
    read -r s d < <(cd "$home" && HOME=$home XDG_DATA_HOME=$home \
      "$timer" start 30 150,460=000000 -- "$game")
    [ "$round" -gt 0 ] || continue
    shown[$game]+="$s "
    drawn[$game]+="$d "
  done
done
summary() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { printf "median %6.1f ms, fastest %6.1f ms", v[int((NR + 1) / 2)], v[1] }'; }
for game in "${games[@]}"; do
  echo "$game ($starts starts):"
  echo "  window shown: $(summary <<<"${shown[$game]}")"
  echo "  menu drawn:   $(summary <<<"${drawn[$game]}")"
done
