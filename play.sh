#!/usr/bin/env bash
# Installs what building and playing need and is missing, builds the game and
# starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLETRIVO_TESTS=OFF -DLETRIVO_BENCH=OFF >/dev/null
cmake --build build --target letrivo
exec build/letrivo
