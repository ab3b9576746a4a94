// The cost of an outline far larger than the window: only its part inside
// the picture is drawn, so it costs about what a full-window outline does.
#include <benchmark/benchmark.h>

#include "gfx/canvas.h"
#include "gfx/testing.h"

namespace {

// A circle of radius 20000 whose top passes through the middle of the window.
void BM_OversizedCircle(benchmark::State& state) {
  canvas::testing::useHeadless(static_cast<double>(state.range(0)));
  canvas::initCanvas("Letrivo", 500, 600);
  for (auto _ : state) {
    Circle huge(250, 20300, 20000);
    benchmark::DoNotOptimize(&huge);
  }
}
BENCHMARK(BM_OversizedCircle)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
