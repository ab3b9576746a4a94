#!/usr/bin/env bash
# Where the Wayland window's memory goes: the game on a Weston nested in
# Xvfb at output scale 2, its menu settled, its resident memory split into
# the GPU stack's libraries (Mesa, LLVM, DRM, GL and EGL loaders), the rest
# of the libraries, and anonymous memory (the heap, and the GL buffers and
# compiled shaders of Mesa's software renderer). A window path over shared
# memory buffers would need none of the GPU stack: its cost is about the
# X11 window's at the same scale plus one more picture-sized buffer.
# Usage: bench/wayland_memory.sh build/letrivo
set -euo pipefail
GAME=$(realpath "$1")
XCLOSE=$(dirname "$GAME")/tests/e2e/xclose
here=$(dirname "$(realpath "$0")")
. "$here/../tests/e2e/lib.sh"
. "$here/../tests/e2e/servers.sh"

breakdown() {
  sleep 2
  awk -v what="$1" '
    /^[0-9a-f]+-[0-9a-f]+ / { path = $6 }
    /^Rss:/ {
      if (path ~ /(dri|gallium|LLVM|libGL|libEGL|libgbm|libglapi|libdrm|libvulkan|libelf|libz3|libsensors)/) gpu += $2
      else if (path ~ /^\//) libs += $2
      else anon += $2
    }
    END { printf "%-18s resident %6.1f MB: GPU stack libraries %5.1f MB, other files %5.1f MB, anonymous %5.1f MB\n",
          what, (gpu + libs + anon) / 1024, gpu / 1024, libs / 1024, anon / 1024 }' "/proc/$pid/smaps"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

start_own_xvfb 2400x1800x24
echo 'Xft.dpi: 192' | xrdb -nocpp -merge
start_game
read -r w h <<<"$(window_size)"
place_in_window "$w" "$h"
wait_for_menu 60
breakdown "X11 at 192 dpi"

origin_x=0 origin_y=0 scale=1
start_weston 2
start_wayland_game
find_picture >/dev/null
park_pointer
wait_for_menu 60
breakdown "Wayland at scale 2"
