#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those.
#   scripts/setup.sh play   what building and playing the game need
#   scripts/setup.sh test   that, and the tools the tests, the package check,
#                           the fuzz run and the benchmarks use (the default)
# Runs apt-get through sudo unless root; without either, or when sudo does
# not let the user in, it names the missing packages and the command for
# root, and exits 1. One package a line, so that adding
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
  wayland-protocols
  fonts-dejavu-core
  fonts-droid-fallback
  librsvg2-bin # the build draws the icons from their SVG
  libatk1.0-dev # the kit's objects for screen readers
  libatk-bridge2.0-dev # puts them on the accessibility bus (libdbus with it)
)

test_packages=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  clang
  clang-format # the format check
  libclang-rt-dev # the sanitizer and fuzzer runtimes of the default clang
  xvfb
  xdotool
  strace # holds the game's opens of the table back in the link swap test
  x11-utils
  imagemagick
  libxtst-dev
  weston
  x11-xserver-utils
  pango1.0-tools
  desktop-file-utils
  appstream
  dpkg-dev
  file # the .deb: CPack reads the type of each file it packs
  lintian
  groff-base
  man-db
  openbox # a real window manager: size hints, frames, maximising
  sway # a tiling Wayland compositor, run headless
  grim # screenshots of a Wayland output
  wtype # virtual keyboards typing into a Wayland window
  sgt-puzzles # sgt-net, the memory benchmark's GTK peer
  gnome-mines # a GTK peer holding one buffer, beside the game in the tile memory benchmark
  libxss-dev # the screen saver's state, read by a window test
  faketime # the calendar clock set back under a running game, in a window test
  at-spi2-core # the accessibility bus and its registry, in the screen-reader tests
  python3-pyatspi # reads the game's tree as Orca does
  orca # the screen reader itself, in a window test
  dbus-daemon # dbus-run-session: a session bus of each test's own
  locales # the sources localedef makes the tests' German, Turkish and Japanese from
  xdg-desktop-portal # the desktop's settings, which the Wayland title bar follows
  xdg-desktop-portal-gtk # the portal's backend that reads them from gsettings
)

case "${1:-test}" in
  play) wanted=("${play_packages[@]}") ;;
  test) wanted=("${play_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac


# Read whole before matching: grep -q stops reading at its match, and under
# pipefail the writer's broken pipe would fail the check.
installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }
# apt names its fields in the user's language ("Installationskandidat:",
# "Aday:"); the C locale, which every system has, keeps them English, and
# gettext heeds no LANGUAGE there.
has_candidate() {
  local policy
  policy=$(LC_ALL=C apt-cache policy "$1" 2>/dev/null)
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

# Of each missing line's names, the one apt has; the first when apt's lists
# are not there yet.
names_for_root() {
  local line n pick names
  for line in "${missing[@]}"; do
    IFS='|' read -r -a names <<<"$line"
    pick=${names[0]}
    for n in "${names[@]}"; do has_candidate "$n" && pick=$n && break; done
    printf '%s\n' "$pick"
  done
}

# Nothing can be installed here: say what is missing, why, and how root
# installs it.
tell_root() {
  local names
  mapfile -t names < <(names_for_root)
  echo "setup: these Debian packages are missing: ${names[*]}" >&2
  echo "setup: $1, so install them as root:" >&2
  echo "  apt-get update && apt-get install --no-install-recommends ${names[*]}" >&2
  exit 1
}

# sudo without a password where the user has that; otherwise it asks for the
# password on the terminal, and with no terminal, or for a user it does not
# let in, it says why and fails at once.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || tell_root "sudo is not installed"
  sudo -n true 2>/dev/null || sudo -v || tell_root "sudo does not let you install them"
  # sudo leaves DEBIAN_FRONTEND out of apt's environment unless given it here.
  as_root=(sudo DEBIAN_FRONTEND=noninteractive)
fi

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
