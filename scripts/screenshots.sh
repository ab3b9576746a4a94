#!/usr/bin/env bash
# Remakes the screenshots in docs/screens from a headless tour of the game.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target letrivo_tour
build/tools/letrivo_tour docs/screens
ls docs/screens
