#!/usr/bin/env bash
# SIGTERM and SIGINT end the real game with status 0, on the idle menu (a
# poll that waits for input) and on the running board (a poll that waits for
# the clock's next second), whether SDL is left to its default or told to
# install no signal handlers of its own. The game is started with SIGINT at
# its default, as from a terminal: a script's background job inherits it
# ignored, and the game leaves an ignored SIGINT ignored.
set -euo pipefail
real_game=$(realpath "$1") XCLOSE=$2
. "$(dirname "$0")/lib.sh"

launchers=$(scratch_dir)

# Points GAME at a launcher with SDL_NO_SIGNAL_HANDLERS set to $1, or unset
# for "unset"; it execs the game, so the game keeps the launcher's pid.
use_sdl_setting() {
  GAME="$launchers/letrivo-$1"
  local setting=(-u SDL_NO_SIGNAL_HANDLERS)
  [ "$1" = unset ] || setting=("SDL_NO_SIGNAL_HANDLERS=$1")
  # Quoted for the shell that reads the script: the clone's path may hold
  # spaces and other signs the shell would take apart.
  printf '#!/bin/sh\nexec env --default-signal=INT %s %q\n' "${setting[*]}" "$real_game" >"$GAME"
  chmod +x "$GAME"
}

# setting screen signal
cases=(
  "unset menu TERM"
  "unset board INT"
  "1 menu INT"
  "1 board TERM"
)
for c in "${cases[@]}"; do
  read -r setting screen signal <<<"$c"
  use_sdl_setting "$setting"
  start_game
  wait_for_menu
  if [ "$screen" = board ]; then
    enter_name "Sig"
    click 250 250 # Easy
    wait_for_live_board
  fi
  began=$(date +%s%N)
  kill -"$signal" "$pid"
  expect_exit 0
  [ ! -e "$workdir/Highscores.txt" ] || fail "a score table was written after SIG$signal"
  rm -rf "$workdir"
  echo "SIG$signal on the $screen (SDL_NO_SIGNAL_HANDLERS $setting) ended the game with status 0 in about $((($(date +%s%N) - began) / 1000000)) ms"
done
