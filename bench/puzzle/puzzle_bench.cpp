#include <benchmark/benchmark.h>

#include "puzzle/puzzle.h"

namespace {

// What a game pays once per puzzle. Within one second the clock seed repeats,
// so this measures the same few puzzles over and over.
void getgridperlevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    getgrid(level);
    benchmark::DoNotOptimize(grid);
  }
}

// A fresh seed each time, so the figure averages over the re-draws of many puzzles.
void buildpuzzleperlevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::uint64_t seed = 0;
  for (auto _ : state) {
    buildpuzzle(level, seed++);
    benchmark::DoNotOptimize(grid);
  }
}

}  // namespace

BENCHMARK(getgridperlevel)->ArgName("level")->DenseRange(1, 3);
BENCHMARK(buildpuzzleperlevel)->ArgName("level")->DenseRange(1, 3);
