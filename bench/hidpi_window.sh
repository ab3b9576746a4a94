#!/usr/bin/env bash
# What the menu costs and how sharp its banner text is, on each desktop the
# game meets: X11 at 96 and 192 dpi, and Wayland (a Weston nested in Xvfb)
# at output scales 1 and 2. Prints the peak resident memory (VmHWM) of each
# and the banner's half-tone share at scale 2, against references drawn
# with the same font. Starts its own X server, on a display it picks itself.
# Usage: bench/hidpi_window.sh build/letrivo
set -euo pipefail
GAME=$(realpath "$1")
XCLOSE=$(dirname "$GAME")/tests/e2e/xclose # place_picture is beside it
here=$(dirname "$(realpath "$0")")
. "$here/../tests/e2e/lib.sh"
. "$here/../tests/e2e/servers.sh"

# The menu has settled once its "Exit Game" box has been drawn for a while.
settle_s=2

peak_mb() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }

end_game() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=""; }

measure_x11() {
  start_game
  read -r w h <<<"$(window_size)"
  place_in_window "$w" "$h"
  wait_for_menu 60
  sleep "$settle_s"
  printf '%-22s window %4dx%-4d  peak RSS %6s MB  banner half-tones %s\n' \
    "X11 $1" "$w" "$h" "$(peak_mb)" "$(banner_halftone_share)"
  end_game
}

# Each Wayland run owns its Weston, so a game that never shows (and fails
# the run) leaves nothing behind for the next.
measure_wayland() (
  owned_pids=() owned_dirs=()
  trap stop_owned EXIT
  start_weston "$1"
  start_wayland_game
  find_picture >/dev/null
  park_pointer
  wait_for_menu 60
  sleep "$settle_s"
  printf '%-22s picture %4dx%-4d peak RSS %6s MB  banner half-tones %s\n' \
    "Wayland scale $1" "$(to_device_length 500)" "$(to_device_length 600)" "$(peak_mb)" \
    "$(banner_halftone_share)"
)

# The banner text drawn by Pango with the game's font and options at 1x and
# at 2x, measured over the same kind of area.
reference_shares() {
  command -v pango-view >/dev/null || return 0
  local ref s
  ref=$(mktemp --suffix=.png)
  owned_dirs+=("$ref")
  for s in 1 2; do
    pango-view -q --backend=cairo --pixels --font="DejaVu Sans $((11 * s))px" --antialias=gray \
      --hinting=slight --hint-metrics=on --foreground='#0000aa' --margin=4 \
      --text 'Welcome to Letrivo!' -o "$ref"
    printf 'reference: the text drawn at %dx, half-tones %s\n' "$s" "$(
      convert "$ref" -background white -flatten -depth 8 txt:- |
        sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),.*/\1/p' |
        awk '{ c = 1 - $1 / 255; if (c > 0.1) { ink++; if (c < 0.9) half++ } } END { printf "%.3f\n", half / ink }'
    )"
  done
}

start_own_xvfb 2400x1800x24
measure_x11 "96 dpi"
echo 'Xft.dpi: 192' | xrdb -nocpp -merge
measure_x11 "192 dpi"
measure_wayland 1 || echo "Wayland scale 1: the menu never showed"
measure_wayland 2 || echo "Wayland scale 2: the menu never showed"
reference_shares
echo "banner half-tones: share of the text's ink pixels that are neither background nor solid; sharp text at 2x stays under $sharp_halftone_share"
