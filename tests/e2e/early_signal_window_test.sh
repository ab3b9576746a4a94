#!/usr/bin/env bash
# A SIGTERM that comes while the game is still opening its window ends it
# all the same: sent at moments spread over the first tens of milliseconds
# (before the game's own handler, as it forwards signals, while the window
# is made), it must end the game with status 0, or by the signal itself
# before the game handles any, never leave it running. The moments that
# lost the signal once were few, so each is tried twice.
set -euo pipefail
GAME=$(realpath "$1")
. "$(dirname "$0")/lib.sh"

own_display
workdir=$(scratch_dir)
lost=()
for round in 1 2; do
  for ms in $(seq 4 2 60); do
    (cd "$workdir" && exec "$GAME") &
    pid=$!
    sleep "$(printf '0.%03d' "$ms")" # the moment of the signal, not a wait
    kill -TERM "$pid" 2>/dev/null || true
    deadline=$((SECONDS + patience_s))
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    if kill -0 "$pid" 2>/dev/null; then
      lost+=("$ms ms")
      kill -KILL "$pid"
    fi
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || [ "$status" -eq 137 ] ||
      fail "a SIGTERM $ms ms after the start ended the game with status $status"
  done
done
pid=""
[ ${#lost[@]} -eq 0 ] || fail "the game went on after a SIGTERM sent at ${lost[*]} after its start"
echo "a SIGTERM in the game's first 60 ms ended it every time (58 starts)"
