#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those.
#   scripts/setup.sh play   what building and playing the game need
#   scripts/setup.sh test   that, and the tools the tests, the package check,
#                           the fuzz run and the benchmarks use (the default)
# Runs apt-get through sudo unless root. One package a line, so that adding
# one is a one-line change. Where releases name a package differently, the
# line holds the names joined by "|" and apt says which one it knows: the
# first it has a candidate for is taken.
set -euo pipefail

play_packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  libsdl2-dev
  libx11-dev
  libcairo2-dev
  libpango1.0-dev
  libwayland-dev # the Wayland window
  libwayland-bin # wayland-scanner, which generates its protocols' code
  libxkbcommon-dev
  libdecor-0-dev
  wayland-protocols
  libdecor-0-plugin-1-cairo # its title bar where the compositor draws none
  fonts-dejavu-core
  fonts-droid-fallback
  librsvg2-bin # the build draws the icons from their SVG
)

test_packages=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  clang
  libclang-rt-dev # the sanitizer and fuzzer runtimes of the default clang
  xvfb
  xdotool
  x11-utils
  imagemagick
  libxtst-dev
  weston
  x11-xserver-utils
  pango1.0-tools
  desktop-file-utils
  appstream
  dpkg-dev
  file
  lintian
  groff-base
  man-db
  openbox # a real window manager: size hints, frames, maximising
  sway # a tiling Wayland compositor, run headless
  grim # screenshots of a Wayland output
  wtype # virtual keyboards typing into a Wayland window
  sgt-puzzles # sgt-net, the memory benchmark's GTK peer
  libxss-dev # the screen saver's state, read by a window test
)

case "${1:-test}" in
  play) wanted=("${play_packages[@]}") ;;
  test) wanted=("${play_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# Read whole before matching: grep -q stops reading at its match, and under
# pipefail the writer's broken pipe would fail the check.
installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }
has_candidate() {
  local policy
  policy=$(apt-cache policy "$1" 2>/dev/null)
  [[ $policy =~ Candidate:\ [^\(] ]]
}

# A line is satisfied when any of its names is installed.
missing=()
for line in "${wanted[@]}"; do
  IFS='|' read -r -a names <<<"$line"
  done_already=""
  for n in "${names[@]}"; do installed "$n" && done_already=yes && break; done
  [ -n "$done_already" ] || missing+=("$line")
done
[ ${#missing[@]} -eq 0 ] && exit 0

"${as_root[@]}" apt-get update
chosen=()
for line in "${missing[@]}"; do
  IFS='|' read -r -a names <<<"$line"
  pick=""
  for n in "${names[@]}"; do has_candidate "$n" && pick=$n && break; done
  [ -n "$pick" ] || { echo "setup: apt knows none of: ${names[*]}" >&2; exit 1; }
  chosen+=("$pick")
done
echo "Installing: ${chosen[*]}"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${chosen[@]}"
