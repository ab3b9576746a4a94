#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need,
# only those that are missing. Runs apt-get through sudo unless root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core fonts-droid-fallback
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xdotool x11-utils imagemagick libxtst-dev
  weston x11-xserver-utils libdecor-0-plugin-1-cairo pango1.0-tools
  desktop-file-utils appstream dpkg-dev file librsvg2-bin
  lintian groff-base man-db
  openbox sway grim libxss-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
