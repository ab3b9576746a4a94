#!/usr/bin/env bash
# Memory of a window left alone in a large tile: a headless sway whose one
# output of WxH pixels is at a scale, the program alone on it (so its tile
# is the whole output), the game and then each peer in the same run. Once
# the output has shown the same picture for two seconds, and again after
# a few seconds more of stillness: the resident memory (VmRSS), the part
# of it in the window's shared-memory buffers (memfd mappings) and the
# peak (VmHWM), and the wakeups of those seconds. Then from a key (Down,
# typed with wtype) to the commit of the frame it changed (from the
# client's side of the connection: libwayland's debug log), after those
# seconds of stillness and again right after that frame. Prints
# figures; asserts nothing.
# Usage: bench/sway_tile_memory.sh build/letrivo [WxH scale ['peer args']...]
#        (default: 2560x2048 2 /usr/games/sgt-net /usr/games/gnome-mines)
set -euo pipefail
GAME=$(realpath "$1")
output=${2:-2560x2048} output_scale=${3:-2}
shift $(($# < 3 ? $# : 3))
peers=("$@")
[ ${#peers[@]} -gt 0 ] || peers=(/usr/games/sgt-net /usr/games/gnome-mines)
here=$(dirname "$(realpath "$0")")
. "$here/../tests/e2e/lib.sh"
. "$here/../tests/e2e/servers.sh"
export LC_ALL=C.UTF-8
# Stillness after the picture settled, before the second reading.
still_s=4
seconds=$still_s
. "$here/idle_cost.sh"

status_mb() { awk -v k="$1:" '$1 == k { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
# Resident MB in the process's shared-memory files (memfd: its buffers).
memfd_mb() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { shared = $6 ~ /^\/memfd:/ }
    /^Rss:/ && shared { kb += $2 } END { printf "%.1f", kb / 1024 }' "/proc/$pid/smaps"
}

shows_pid() {
  kill -0 "$pid" 2>/dev/null || fail "$what ended"
  swaymsg -s "$ipc" -t get_tree 2>/dev/null | grep -q "\"pid\": $pid,"
}
# The output has shown the same picture for two seconds.
settled() {
  local now
  now=$(XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 10 grim -t ppm - 2>/dev/null | md5sum)
  if [ "$now" != "${last_shot:-}" ]; then
    last_shot=$now settled_at=$SECONDS
    return 1
  fi
  [ $((SECONDS - settled_at)) -ge 2 ]
}

# Types Down (from a new virtual keyboard, which is given 0.2 s to reach
# the client first) and prints the time from its press reaching it to the
# next commit of a buffer, or "no frame" when none comes in 3 s.
key_to_frame() {
  local lines said
  lines=$(wc -l <"$log")
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 10 wtype -s 200 -k Down
  frame_after_key() {
    said=$(tail -n +"$((lines + 1))" "$log" | awk '
      function ms(line) { return substr(line, 2, index(line, "]") - 2) + 0 }
      /wl_keyboard@[0-9]+\.key\(.*, 1\)$/ && !pressed { pressed = ms($0); next }
      !pressed { next }
      /-> wl_surface@[0-9]+\.attach\(wl_buffer/ { given = 1 }
      /-> wl_surface@[0-9]+\.commit\(/ && given { printf "%.1f ms", ms($0) - pressed; exit }')
    [ -n "$said" ]
  }
  deadline_s=3 poll_until frame_after_key || said="no frame"
  echo "$said"
}

# Runs the command "$@" alone on a fresh sway and prints its figures.
measure() {
  what=$(basename "$1")
  start_sway "$output" "$output_scale"
  ipc=$(ls "$runtime"/sway-ipc.*.sock | head -1)
  workdir=$(mktemp -d)
  log="$runtime/$what.log"
  (cd "$workdir" && exec env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    GDK_BACKEND=wayland GSETTINGS_BACKEND=memory WAYLAND_DEBUG=client "$@" >/dev/null 2>"$log") &
  pid=$!
  deadline_s=60 poll_until shows_pid || fail "$what never showed"
  last_shot="" deadline_s=60 poll_until settled || fail "$what never settled"
  local settled_rss settled_memfd cost
  settled_rss=$(status_mb VmRSS) settled_memfd=$(memfd_mb)
  cost=$(idle_cost)
  printf '%-12s settled: %6s MB resident (%5s MB buffers); %ss later: %6s MB (%5s MB buffers); peak %6s MB\n' \
    "$what" "$settled_rss" "$settled_memfd" "$still_s" "$(status_mb VmRSS)" "$(memfd_mb)" \
    "$(status_mb VmHWM)"
  printf '%-12s those %s s: %s\n' "$what" "$still_s" "$cost"
  local still again
  still=$(key_to_frame)
  again=$(key_to_frame)
  printf '%-12s key to frame: %s after %s s still, %s right after that frame\n' "$what" \
    "$still" "$still_s" "$again"
  stop_owned
  owned_pids=() owned_dirs=() pid="" workdir=""
}

echo "sway headless, output $output at scale $output_scale, each program alone in its tile"
measure "$GAME"
for peer in "${peers[@]}"; do
  read -r -a words <<<"$peer"
  measure "${words[@]}"
done
