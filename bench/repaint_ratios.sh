#!/usr/bin/env bash
# Runs the repaint benchmarks and prints the ratios the kit is held to, at
# scales 1 and 2: a full repaint against a plain copy of a framebuffer of
# the same size (at most 6), and one selection square added and removed
# against a full repaint (at most 0.05). A measurement, not a test.
# Usage: bench/repaint_ratios.sh build/bench/gfx/bench_gfx
set -euo pipefail
# What the tools here print is read in a known language.
export LC_ALL=C.UTF-8
unset LANGUAGE
bench=${1:-build/bench/gfx/bench_gfx}
"$bench" --benchmark_min_time=0.3 --benchmark_time_unit=ns --benchmark_format=csv 2>/dev/null |
  awk -F, '/^"BM_/ { gsub(/"/, "", $1); ns[$1] = $3 }
    END {
      for (s = 1; s <= 2; s++) {
        copy = ns["BM_FramebufferCopy/" s]; full = ns["BM_FullRepaint/" s]
        square = ns["BM_ToggleOneSquare/" s]; cold = ns["BM_FullRepaintLayingOutEveryText/" s]
        rescale = ns["BM_RescaleEverything/" s]
        printf "scale %d: full repaint %.0f us = %.2f framebuffer copies; one square %.2f us = %.3f of a full repaint; text cache %.1fx; drawing everything again at a new scale %.1f ms\n",
          s, full / 1000, full / copy, square / 1000, square / full, cold / full, rescale / 1e6
      }
    }'
