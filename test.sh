#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the suite, the
# same suite under the address and undefined-behaviour sanitizers, the
# real-window tests under Xvfb, a bounded fuzz run, and one benchmark pass.
# Warnings are errors here, as in CI (LETRIVO_WERROR). LETRIVO_JOBS caps the
# parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
. scripts/xvfb.sh

jobs=${LETRIVO_JOBS:-$(nproc)}
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  start_xvfb 1024x768x24
  echo "== Xvfb on $DISPLAY"
fi

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLETRIVO_TESTS=ON -DLETRIVO_BENCH=ON \
  -DLETRIVO_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLETRIVO_SANITIZE=ON -DLETRIVO_TESTS=ON \
  -DLETRIVO_BENCH=OFF -DLETRIVO_WERROR=ON >/dev/null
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
bench/wayland_memory.sh build/letrivo
bench/back_to_menu.sh build/letrivo build/bench/xpresstime
bench/key_to_picture.sh build/letrivo build/bench/xpresstime
echo "== all tests passed"
