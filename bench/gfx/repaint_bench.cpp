// Repaint costs on the busiest scene the game draws: a full board with every
// cell selected, the word list, the clock and the result lines.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/raster/image.h"
#include "gfx/testing.h"

namespace {

// Every benchmark runs at the scale given as its argument: 1, or 2 for a
// HiDPI screen, where the picture has four times the pixels.
struct BoardScene {
  std::vector<std::unique_ptr<Text>> texts;
  std::vector<std::unique_ptr<Rectangle>> squares;

  explicit BoardScene(double scale) {
    canvas::testing::useHeadless(scale);
    canvas::testing::setStuckAfter(1e12);  // the benchmarks poll without input
    canvas::initCanvas("Letrivo", 500, 600);
    canvas::beginFrame();
    for (int k = 0; k < 10; ++k) add(425, 150 + 30 * k, "CONCURRENT");
    for (int r = 0; r < 15; ++r) {
      for (int c = 0; c < 15; ++c) {
        add(50 + 20 * c, 150 + 20 * r, std::string(1, static_cast<char>('A' + (r * 15 + c) % 26)));
        squares.push_back(std::make_unique<Rectangle>(50 + 20 * c, 150 + 20 * r, 19, 19));
      }
    }
    add(190, 450, "seconds left!");
    add(130, 450, "120");
    add(90, 470, "Correct letters chosen: 60");
    add(300, 470, "Wrong letters chosen: 165");
    add(190, 490, "Number of correct letters not chosen: 0");
    canvas::endFrame();
  }
  ~BoardScene() {
    squares.clear();
    texts.clear();
  }
  void add(double x, double y, const std::string& message) {
    texts.push_back(std::make_unique<Text>(x, y, message));
  }
  // Changes the picture under every row of the board, so each full repaint
  // really shows something new.
  void flipSquares(bool visible) {
    for (auto& square : squares) visible ? square->show(false) : square->hide(false);
  }
};

double scaleOf(const benchmark::State& state) { return static_cast<double>(state.range(0)); }

void BM_FramebufferCopy(benchmark::State& state) {
  auto pixels = static_cast<std::size_t>(500 * 600 * scaleOf(state) * scaleOf(state));
  std::vector<std::uint32_t> from(pixels, 0xFFFFFFFF), to(pixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FramebufferCopy)->Arg(1)->Arg(2);

void fullRepaint(benchmark::State& state, bool textCache) {
  BoardScene scene(scaleOf(state));
  canvas::detail::setTextCache(textCache);
  bool visible = true;
  for (auto _ : state) {
    state.PauseTiming();
    visible = !visible;
    scene.flipSquares(visible);
    state.ResumeTiming();
    canvas::testing::repaintAll();
  }
  canvas::detail::setTextCache(true);
}

void BM_FullRepaint(benchmark::State& state) { fullRepaint(state, true); }
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(2);

// The reference: the same repaint when every text is laid out anew each time.
void BM_FullRepaintLayingOutEveryText(benchmark::State& state) { fullRepaint(state, false); }
BENCHMARK(BM_FullRepaintLayingOutEveryText)->Arg(1)->Arg(2);

// One selection square added and then removed: two repaints of one cell.
// A removal is shown by the next poll, as the game's loop makes it. The
// cell's own square is hidden, so that both repaints change the picture.
void BM_ToggleOneSquare(benchmark::State& state) {
  BoardScene scene(scaleOf(state));
  scene.squares[7 * 15 + 7]->hide();
  XEvent e;
  int before = canvas::testing::framesShown();
  for (auto _ : state) {
    auto square = std::make_unique<Rectangle>(190, 290, 19, 19);
    square.reset();
    canvas::checkEvent(e);
  }
  if (canvas::testing::framesShown() - before != 2 * state.iterations())
    state.SkipWithError("a toggle did not show two frames");
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_ToggleOneSquare)->Arg(1)->Arg(2);

// A resized window: every shape and the imprinted banner drawn again at a
// scale never drawn before (a hair above the argument), laid out anew by
// Pango and Cairo, then the whole picture composed.
void BM_RescaleEverything(benchmark::State& state) {
  BoardScene scene(scaleOf(state));
  for (int i = 1; i <= 14; ++i) {
    Rectangle frame(250, 75, 170 + 5 * i, 25 + 5 * i);
    frame.setColor(i);
    frame.imprint();
  }
  int step = 0;
  for (auto _ : state) canvas::testing::rescale(scaleOf(state) + 1e-3 * (++step % 997 + 1));
}
BENCHMARK(BM_RescaleEverything)->Arg(1)->Arg(2);

}  // namespace
