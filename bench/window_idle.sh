#!/usr/bin/env bash
# What the waiting menu costs in the real window: CPU over 5 seconds and the
# peak resident memory. Needs an X server in DISPLAY.
# Usage: bench/window_idle.sh build/letrivo
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
(cd "$work" && exec "$game") &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Letrivo$' | head -1)
started=$(date +%s.%N)
# The menu is up once the "Exit Game" box is drawn.
until [ "$(import -window "$wid" -crop 1x1+150+460 -depth 8 txt:- 2>/dev/null | grep -o '#000000')" = "#000000" ]; do
  sleep 0.05
done
menu_at=$(date +%s.%N)

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 5
after=$(ticks)
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
awk -v a="$after" -v b="$before" -v hz="$hz" -v kb="$peak_kb" -v s="$started" -v m="$menu_at" 'BEGIN {
  printf "window open to menu: %.2f s\n", m - s
  printf "menu idle CPU: %.2f %% of one core over 5 s\n", (a - b) / hz / 5 * 100
  printf "peak resident memory: %.1f MB\n", kb / 1024
}'
