#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the suite, the
# same suite under the address and undefined-behaviour sanitizers, the
# real-window tests under Xvfb, a bounded fuzz run, and one benchmark pass.
# Warnings are errors here, as in CI (LETRIVO_WERROR).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

jobs=$(nproc)
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLETRIVO_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLETRIVO_SANITIZE=ON -DLETRIVO_BENCH=OFF \
  -DLETRIVO_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE window

if [ -x scripts/package_test.sh ]; then
  echo "== install and package"
  scripts/package_test.sh build
fi

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz"
  scripts/fuzz.sh 60
fi

echo "== benchmarks"
for b in build/bench/*/bench_*; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.2
done
bench/repaint_ratios.sh build/bench/gfx/bench_gfx
bench/window_idle.sh build/letrivo build/bench/xpresstime
bench/hidpi_window.sh build/letrivo
bench/back_to_menu.sh build/letrivo build/bench/xpresstime
bench/key_to_picture.sh build/letrivo build/bench/xpresstime
echo "== all tests passed"
