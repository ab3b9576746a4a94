#!/usr/bin/env bash
# Remakes the screenshots in docs/screens from a headless tour of the game.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target letrivo_tour
build/tools/letrivo_tour docs/screens
# The menu as a HiDPI screen at scale 2 shows it.
twice=$(mktemp -d)
build/tools/letrivo_tour "$twice" 2
cp "$twice/menu.png" docs/screens/menu-2x.png
rm -rf "$twice"
ls docs/screens
