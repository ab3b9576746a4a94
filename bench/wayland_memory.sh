#!/usr/bin/env bash
# The Wayland window's memory beside a GTK 3 peer's: the game and sgt-net
# (package sgt-puzzles) on the same Weston nested in Xvfb, at output scales
# 1 and 2, on Weston's desktop shell with the windows' decorations (or the
# shell named in weston_shell, kiosk-shell.so say). For each, once its first picture is up (the game's menu drawn):
# the peak resident memory, its thread count, the GPU stack's libraries
# mapped (Mesa's drivers and LLVM, DRM, GBM, GL, EGL) and what they hold,
# and the resident memory split by mapping, largest first. Prints figures; asserts nothing.
# Usage: bench/wayland_memory.sh build/letrivo [peer [scale]]
set -euo pipefail
GAME=$(realpath "$1")
PEER=${2:-/usr/games/sgt-net}
XCLOSE=$(dirname "$GAME")/tests/e2e/xclose
here=$(dirname "$(realpath "$0")")
. "$here/../tests/e2e/lib.sh"
. "$here/../tests/e2e/servers.sh"
gpu='(dri|gallium|LLVM|libGL|libEGL|libgbm|libglapi|libdrm|libvulkan)'

# "what: peak MB, threads, GPU libraries" then the split of process $1.
report() {
  local what=$1 process=$2
  sleep 1 # the first frame's buffers settle
  awk -v what="$what" -v threads="$(ls /proc/"$process"/task | wc -l)" \
    '/VmHWM/ { printf "%-28s peak resident %6.1f MB, %2d threads\n", what, $2 / 1024, threads }' \
    "/proc/$process/status"
  awk -v gpu="$gpu" '
    /^[0-9a-f]+-[0-9a-f]+ / { n = split($6, part, "/"); path = part[n]; counts = path ~ gpu }
    /^Rss:/ && counts { rss[path] += $2 }
    END {
      line = "    GPU stack libraries mapped:"
      for (p in rss) { line = line sprintf(" %s (%.1f MB)", p, rss[p] / 1024); any = 1 }
      print any ? line : line " none"
    }' "/proc/$process/smaps"
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { n = split($6, part, "/"); path = $6 == "" ? "[anonymous]" : part[n] }
    /^Rss:/ { rss[path] += $2; total += $2 }
    END {
      for (p in rss) printf "%8.1f MB  %s\n", rss[p] / 1024, p | "sort -rn | head -8"
      close("sort -rn | head -8")
      printf "%8.1f MB  resident now, all mappings\n", total / 1024
    }' "/proc/$process/smaps"
}

# True once Weston's window shows something else than it did at $1 (an md5).
weston_changed() { [ "$(import -window "$wid" rgb:- 2>/dev/null | md5sum)" != "$1" ]; }

# One scale a run of this script, so that each run's servers are stopped
# when it exits.
if [ $# -lt 3 ]; then
  for output_scale in 1 2; do "$0" "$GAME" "$PEER" "$output_scale"; done
  exit 0
fi
output_scale=$3
weston_shell=${weston_shell:-desktop-shell.so}
origin_x=0 origin_y=0 scale=1
start_own_xvfb 1280x1280x24
start_weston "$output_scale" 1280 1280
before=$(import -window "$wid" rgb:- 2>/dev/null | md5sum)
start_wayland_game
if [ "$weston_shell" = kiosk-shell.so ]; then
  find_picture >/dev/null
  park_pointer
  wait_for_menu 60
else
  # Beside a panel and a background the picture is not found by its white:
  # the menu is up once the window has shown and then stayed unchanged.
  deadline_s=60 poll_until weston_changed "$before" || fail "the game never showed"
  settled() {
    local now
    now=$(import -window "$wid" rgb:- 2>/dev/null | md5sum)
    [ "$now" = "${last:-}" ] || { last=$now; return 1; }
  }
  last="" deadline_s=60 poll_until settled || fail "the game's window never settled"
fi
report "Letrivo at scale $output_scale" "$pid"
before=$(import -window "$wid" rgb:- 2>/dev/null | md5sum)
(cd "$workdir" && XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$wayland_socket GDK_BACKEND=wayland \
  exec "$PEER" >"$runtime/peer.log" 2>&1) &
owned_pids+=($!)
# The desktop shell may place the peer's window off the desktop's visible
# part, where no pixel shows it: then it is measured after a while anyway.
deadline_s=20 poll_until weston_changed "$before" || {
  kill -0 "${owned_pids[-1]}" || fail "$PEER ended: $(tail -3 "$runtime/peer.log")"
  echo "($PEER not seen on the desktop's visible part; measured 20 s after its start)"
}
report "$(basename "$PEER") at scale $output_scale" "${owned_pids[-1]}"
