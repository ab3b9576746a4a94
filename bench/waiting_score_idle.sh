#!/usr/bin/env bash
# What the result screen costs while its score waits for a busy table, and
# once it is recorded: another process keeps a shared lock on
# Highscores.txt, the game shows its result and tries the lock once a
# second; then the lock is let go. Prints the CPU share and the wakeups a
# second of each, over 10 seconds; it asserts nothing. Needs an X server in
# DISPLAY, or starts its own Xvfb.
# Usage: bench/waiting_score_idle.sh build/letrivo
set -euo pipefail
GAME=$(realpath "$1")
XCLOSE=""
. "$(dirname "$0")/../tests/e2e/lib.sh"
seconds=10

. "$(dirname "$0")/idle_cost.sh"

holder=""
at_exit '[ -z "$holder" ] || kill "$holder" 2>/dev/null'

start_game
printf 'A -900\nB -900\nC -900\nD 1\nE 1\nF 1\nG 1\nH 1\nI 1\n' >"$workdir/Highscores.txt"
sh -c 'exec 9<"$1" && flock -s 9 && exec sleep 600' sh "$workdir/Highscores.txt" &
holder=$!
until ! flock -n -x "$workdir/Highscores.txt" true; do sleep 0.1; done
play_to_submit Bench
wait_for_ink 100 12 40 464 # "Correct letters chosen: 0": the result is up
wait_for_ink 28 16 78 572  # the note that the table is busy, left of any other status
waiting=$(idle_cost)
kill "$holder"
wait "$holder" 2>/dev/null || true
holder=""
until [ "$(inked_in 28 16 78 572)" -eq 0 ]; do sleep 0.1; done
recorded=$(idle_cost)
echo "result with its score waiting over $seconds s: $waiting"
echo "result with its score recorded over $seconds s: $recorded"
click 350 525 # Exit
expect_exit 0
