#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the suite, the
# same suite under the address and undefined-behaviour sanitizers, the
# install and package check, a bounded fuzz run, and one benchmark pass.
# Every phase runs even when an earlier one failed; the script fails at the
# end and names the phases that failed. Warnings are errors here, as in CI
# (LETRIVO_WERROR). LETRIVO_JOBS caps the parallel jobs (default: every core).
set -uo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test || exit 1
. scripts/xvfb.sh

jobs=${LETRIVO_JOBS:-$(nproc)}
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
# For whatever else wants a display; the window tests start their own.
if [ -z "${DISPLAY:-}" ]; then
  start_xvfb 1024x768x24 || exit 1
  echo "== Xvfb on $DISPLAY"
fi

failed=()
# Runs phase $1, the command "${@:2}" in a shell that stops at its first
# failing command, and notes a failure.
phase() {
  local name=$1 began=$SECONDS
  shift
  echo "== $name"
  # Not as the condition of an if, where set -e would be ignored.
  (set -e; "$@")
  if [ $? -eq 0 ]; then
    echo "== $name: passed in $((SECONDS - began)) s"
  else
    echo "== $name: FAILED after $((SECONDS - began)) s"
    failed+=("$name")
  fi
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLETRIVO_TESTS=ON -DLETRIVO_BENCH=ON \
    -DLETRIVO_WERROR=ON >/dev/null
  cmake --build build -j "$jobs"
}

sanitizers() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLETRIVO_SANITIZE=ON -DLETRIVO_TESTS=ON \
    -DLETRIVO_BENCH=OFF -DLETRIVO_WERROR=ON >/dev/null
  cmake --build build-asan -j "$jobs"
  # The build hands the tests the leak checker's suppressions itself, a copy
  # readable by the tests' other users too (cmake/test_limits.cmake).
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE window
}

# Each unit test program once more, whole and in one shuffled order, so
# that a test that passes only after another, or fails only after one, is
# seen. LETRIVO_SEED=<seed> repeats a printed order.
shuffled() {
  local seed=${LETRIVO_SEED:-$((RANDOM % 99999 + 1))} program status=0
  local -a programs
  echo "shuffled with --gtest_random_seed=$seed"
  mapfile -t programs < <(ctest --test-dir build -N -V -LE window |
    sed -n -E 's/^[0-9]+: Test command: (.*) "--gtest_filter=.*/\1/p' | sort -u)
  [ ${#programs[@]} -gt 0 ] || { echo "no unit test programs found" >&2; return 1; }
  for program in "${programs[@]}"; do
    # ctest writes a space in the program's path as "\ ".
    program=${program//\\ / }
    # From its own folder, as ctest runs it; bounded, as ctest bounds each test.
    if ! (cd "$(dirname "$program")" &&
      timeout 600 "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1); then
      echo "FAILED: $program --gtest_shuffle --gtest_random_seed=$seed"
      status=1
    fi
  done
  return $status
}

# The window benchmarks that time a response run one after another with a
# short fixed sample, on a machine left to them; the others run beside the
# throughput benchmarks, which keep one core busy and leave the rest free.
benchmarks() {
  local b logs pids=() status=0 i
  logs=$(mktemp -d)
  bench/window_idle.sh build/letrivo build/bench/xpresstime >"$logs/idle" 2>&1 &
  pids+=($!)
  bench/hidpi_window.sh build/letrivo >"$logs/hidpi" 2>&1 &
  pids+=($!)
  bench/wayland_memory.sh build/letrivo >"$logs/wayland_memory" 2>&1 &
  pids+=($!)
  bench/wayland_idle.sh build/letrivo >"$logs/wayland_idle" 2>&1 &
  pids+=($!)
  for b in build/bench/*/bench_*; do
    if [ -x "$b" ]; then "$b" --benchmark_min_time=0.2 || status=1; fi
  done
  bench/repaint_ratios.sh build/bench/gfx/bench_gfx || status=1
  for i in "${!pids[@]}"; do wait "${pids[$i]}" || status=1; done
  cat "$logs/idle" "$logs/hidpi" "$logs/wayland_memory" "$logs/wayland_idle"
  rm -rf "$logs"
  bench/back_to_menu.sh build/letrivo build/bench/xpresstime 2 || status=1
  bench/key_to_picture.sh build/letrivo build/bench/xpresstime 5 || status=1
  LETRIVO_STARTS=10 bench/x11_start.sh build/bench/xpresstime build/letrivo || status=1
  return $status
}

phase "build" build
phase "tests" ctest --test-dir build --output-on-failure -j "$jobs"
phase "shuffled" shuffled
phase "sanitizers" sanitizers
[ ! -x scripts/package_test.sh ] || phase "install and package" scripts/package_test.sh build
[ ! -x scripts/fuzz.sh ] || phase "fuzz" scripts/fuzz.sh 60
phase "benchmarks" benchmarks

if [ ${#failed[@]} -gt 0 ]; then
  echo "== FAILED: ${failed[*]}"
  exit 1
fi
echo "== all tests passed"
