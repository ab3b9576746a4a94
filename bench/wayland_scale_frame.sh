#!/usr/bin/env bash
# How long a window takes to show its first frame at a new output scale:
# a headless sway with one output of WxH, every window floating at its own
# size, the output's scale set from 1 to the given scale and back, rounds
# times, with the game and then each peer (GTK's sgt-net by default) in the
# same run (a peer is a command line: sgt-net's default window is a third
# of the game's, so its grid is made about as large). Timed from the client's side of the connection (libwayland's
# debug log): from the compositor's new wl_output scale arriving to the
# commit of a buffer drawn at that scale. Prints the median and the fastest
# change up and down for each program; asserts nothing.
# Usage: bench/wayland_scale_frame.sh build/letrivo [WxH scale [rounds ['peer args']...]]
#        (default: 3840x2160 3 9 '/usr/games/sgt-net 14x17')
set -euo pipefail
GAME=$(realpath "$1")
output=${2:-3840x2160} to_scale=${3:-3} rounds=${4:-9}
shift $(($# < 4 ? $# : 4))
peers=("$@")
[ ${#peers[@]} -gt 0 ] || peers=("/usr/games/sgt-net 14x17")
here=$(dirname "$(realpath "$0")")
. "$here/../tests/e2e/lib.sh"
. "$here/../tests/e2e/servers.sh"
export LC_ALL=C.UTF-8

# The log's size has stayed the same for over a second: nothing is drawn.
settled() {
  local now
  now=$(stat -c %s "$log")
  if [ "$now" != "${last_size:-}" ]; then
    last_size=$now changed_at=$SECONDS
    return 1
  fi
  [ $((SECONDS - changed_at)) -ge 2 ]
}
wait_settled() { last_size="" deadline_s=60 poll_until settled || fail "$1 never settled"; }

# "up_ms down_ms" for each change in the log: from "wl_output@N.scale(S)"
# to the first commit of a surface that was told buffer scale S and given
# a buffer since.
changes() {
  awk -v to="$to_scale" '
    function ms(line) { return substr(line, 2, index(line, "]") - 2) + 0 }
    / wl_output@[0-9]+\.scale\(/ {
      s = $0; sub(/.*scale\(/, "", s); sub(/\).*/, "", s)
      if (s + 0 != want) next
      start = ms($0); open = 1; delete told; delete given; next
    }
    !open { next }
    /-> wl_surface@[0-9]+\.set_buffer_scale\(/ {
      s = $0; sub(/.*set_buffer_scale\(/, "", s); sub(/\).*/, "", s)
      surface = $0; sub(/.*-> /, "", surface); sub(/\..*/, "", surface)
      if (s + 0 == want) told[surface] = 1
    }
    /-> wl_surface@[0-9]+\.attach\(wl_buffer/ {
      surface = $0; sub(/.*-> /, "", surface); sub(/\..*/, "", surface); given[surface] = 1
    }
    /-> wl_surface@[0-9]+\.commit\(/ {
      surface = $0; sub(/.*-> /, "", surface); sub(/\..*/, "", surface)
      if ((surface in told) && (surface in given)) {
        printf "%s %.3f\n", want == to ? "up" : "down", ms($0) - start
        open = 0; want = want == to ? 1 : to
      }
    }
    BEGIN { want = to }' "$log"
}

summary() {
  local what=$1
  changes | awk -v what="$what" -v scale="$to_scale" '
    { t[$1, ++n[$1]] = $2 }
    function report(dir, label,    k, i, j, v, m) {
      m = n[dir]
      if (m == 0) { printf "%-12s %s: no change seen\n", what, label; return }
      for (i = 1; i <= m; i++) v[i] = t[dir, i]
      for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (v[j] < v[i]) { k = v[i]; v[i] = v[j]; v[j] = k }
      printf "%-12s %s: median %6.1f ms, fastest %6.1f ms (%d changes)\n", what, label,
        (m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2), v[1], m
    }
    END { report("up", "scale 1 -> " scale); report("down", "scale " scale " -> 1") }'
}

# Runs the command "$@" on a fresh sway, changes the scale rounds times up
# and down, and prints its summary.
measure() {
  local command=("$@") what ipc round
  what=$(basename "$1")
  start_sway "$output" 1
  ipc=$(ls "$runtime"/sway-ipc.*.sock | head -1)
  swaymsg -s "$ipc" 'for_window [title=".*"] floating enable; for_window [title=".*"] move position 0 0' >/dev/null
  log="$runtime/$what.log"
  workdir=$(mktemp -d)
  (cd "$workdir" && exec env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    GDK_BACKEND=wayland WAYLAND_DEBUG=client "${command[@]}" 2>"$log" >/dev/null) &
  pid=$!
  shown() { grep -q -- '-> wl_surface@[0-9]*\.attach(wl_buffer' "$log"; }
  deadline_s=60 poll_until shown || fail "$what never showed"
  wait_settled "$what"
  for round in $(seq "$rounds"); do
    for s in "$to_scale" 1; do
      swaymsg -s "$ipc" output HEADLESS-1 scale "$s" >/dev/null
      wait_settled "$what after scale $s"
    done
  done
  summary "$what"
  stop_owned
  owned_pids=() owned_dirs=() pid="" workdir=""
}

echo "sway headless, output $output, floating windows, $rounds rounds"
measure "$GAME"
for peer in "${peers[@]}"; do
  read -r -a words <<<"$peer"
  measure "${words[@]}"
done
