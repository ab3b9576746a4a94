#!/usr/bin/env bash
# Installs what building and playing need and is missing, builds the game and
# starts it. Its build folder is its own, so that switching between this and
# ./test.sh rebuilds nothing. LETRIVO_JOBS caps the parallel jobs, as there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh play
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLETRIVO_TESTS=OFF -DLETRIVO_BENCH=OFF >/dev/null
cmake --build build-release --target letrivo ${LETRIVO_JOBS:+-j "$LETRIVO_JOBS"}
exec build-release/letrivo
