// The window's buffers as the compositor holds and releases them: whatever
// buffer a frame gets must show the whole picture once that frame is drawn
// into it, however many frames it missed while the compositor read it, and
// a compositor that repaints only the damage must show it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/wayland/shm_buffers.h"

using canvas::detail::Placement;
using canvas::detail::Rect;
using namespace canvas::detail::wayland;

namespace {

constexpr std::uint32_t kWhite = 0xffffffff;
constexpr std::uint32_t kUnwritten = 0xdeadbeef;
constexpr int kWide = 12, kHigh = 8;  // the buffer
const Placement kAt{1, 2, 1, 8, 6};   // the picture in it

class WaylandBuffers : public ::testing::Test {
 protected:
  WaylandBuffers() : picture(8 * 6, 0xff000000) {}

  ShmBuffers::Memory memory() {
    ShmBuffers::Memory m;
    m.make = [this](int width, int height, std::string& why) -> std::unique_ptr<ShmBuffer> {
      if (failMaking) {
        why = "no memory for the test";
        return nullptr;
      }
      storage.emplace_back(static_cast<std::size_t>(width) * height, kUnwritten);
      auto made = std::make_unique<ShmBuffer>();
      made->width = width;
      made->height = height;
      made->pixels = storage.back().data();
      return made;
    };
    m.unmap = [](ShmBuffer& b) { b.pixels = nullptr; };
    m.destroy = [this](ShmBuffer&) { ++destroyed; };
    return m;
  }

  // As the kit paints: only the rows that differ are written.
  Rect paintPicture(Rect region, std::uint32_t* origin, int stride) const {
    Rect changed;
    for (int y = region.y; y < region.y + region.h; ++y) {
      const std::uint32_t* from = &picture[y * 8 + region.x];
      std::uint32_t* to = origin + y * stride + region.x;
      if (std::equal(from, from + region.w, to)) continue;
      std::copy(from, from + region.w, to);
      changed = changed.unite({region.x, y, region.w, 1});
    }
    return changed;
  }

  ShmBuffer* paintFrame(Rect damage, bool whole, Rect& changed) {
    return buffers.ready({painter, 8, 6}, kAt, kWide, kHigh, damage, whole, changed);
  }

  // Changes the picture in area and draws a frame of it, sent as the window
  // sends it, only when something changed; the buffer it went to. Painted
  // twice when unsent: a configure came between painting and sending.
  ShmBuffer* frame(Rect area, std::uint32_t colour, bool whole = false, bool unsent = false) {
    for (int y = area.y; y < area.y + area.h; ++y) {
      for (int x = area.x; x < area.x + area.w; ++x) picture[y * 8 + x] = colour;
    }
    Rect damage{area.x + kAt.x, area.y + kAt.y, area.w, area.h}, changed;
    if (unsent && !paintFrame(damage, whole, changed)) return nullptr;
    ShmBuffer* got = paintFrame(damage, whole, changed);
    if (got && (whole || !changed.empty())) {
      buffers.submitted(*got, changed, whole);
      onScreen(*got, whole ? Rect{0, 0, kWide, kHigh} : changed);
    }
    return got;
  }

  // A compositor that takes only the damaged part of a buffer.
  void onScreen(const ShmBuffer& buffer, Rect damage) {
    for (int y = damage.y; y < damage.y + damage.h; ++y) {
      for (int x = damage.x; x < damage.x + damage.w; ++x) {
        screen[y * kWide + x] = buffer.pixels[y * kWide + x];
      }
    }
  }

  // What the buffer should hold: white, the picture at its place.
  void expectWhole(const ShmBuffer& buffer) const { expectWhole(buffer.pixels); }
  void expectWhole(const std::uint32_t* pixels) const {
    for (int y = 0; y < kHigh; ++y) {
      for (int x = 0; x < kWide; ++x) {
        bool in = x >= kAt.x && x < kAt.x + 8 && y >= kAt.y && y < kAt.y + 6;
        std::uint32_t want = in ? picture[(y - kAt.y) * 8 + (x - kAt.x)] : kWhite;
        ASSERT_EQ(pixels[y * kWide + x], want) << "at " << x << "," << y;
      }
    }
  }

  std::vector<std::uint32_t> picture;
  PicturePainter painter = [this](Rect region, std::uint32_t* origin, int stride) {
    return paintPicture(region, origin, stride);
  };
  std::vector<std::uint32_t> screen = std::vector<std::uint32_t>(kWide * kHigh, kUnwritten);
  std::vector<std::vector<std::uint32_t>> storage;
  bool failMaking = false;
  int destroyed = 0;
  ShmBuffers buffers{memory()};
};

// Each step: what the compositor lets go of before the frame, the part the
// frame changes, whether the frame is a whole repaint, whether it is
// painted once before and not sent, and whether its pixels stay as they were.
struct Step {
  enum Release { None, Previous, All } release;
  Rect change;
  bool whole = false;
  bool unsent = false;
  bool same = false;
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
  std::size_t made;  // buffers made by the end
};
void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

class BufferSequences : public WaylandBuffers, public ::testing::WithParamInterface<Sequence> {};

TEST_P(BufferSequences, EveryFrameShowsTheWholePicture) {
  std::vector<ShmBuffer*> held;
  std::uint32_t colour = 0xff000010;
  for (const Step& step : GetParam().steps) {
    if (step.release == Step::All || (step.release == Step::Previous && held.size() > 1)) {
      auto keep = step.release == Step::All ? held.end() : held.end() - 1;
      for (auto it = held.begin(); it != keep; ++it) buffers.released(**it);
      held.erase(held.begin(), keep);
    }
    if (!step.same) colour += 0x10;
    ShmBuffer* got = frame(step.change, colour, step.whole, step.unsent);
    ASSERT_NE(got, nullptr);
    expectWhole(*got);
    expectWhole(screen.data());
    if (held.empty() || held.back() != got) held.push_back(got);
  }
  EXPECT_EQ(storage.size(), GetParam().made);
}

INSTANTIATE_TEST_SUITE_P(Frames, BufferSequences,
                         ::testing::Values(
                             // Two buffers in turn: each lacks what the other's frame changed.
                             Sequence{"InTurn",
                                      {{Step::None, {0, 0, 2, 2}},
                                       {Step::Previous, {4, 1, 3, 2}},
                                       {Step::Previous, {1, 4, 5, 2}},
                                       {Step::Previous, {6, 0, 2, 6}}},
                                      2},
                             // Both held: a third, and the first, when let go, lacks two frames.
                             Sequence{"BothHeld",
                                      {{Step::None, {0, 0, 2, 2}},
                                       {Step::None, {3, 3, 2, 2}},
                                       {Step::None, {6, 1, 1, 1}},
                                       {Step::All, {2, 5, 2, 1}},
                                       {Step::Previous, {0, 2, 8, 1}}},
                                      3},
                             // A whole repaint leaves the other buffer lacking everything.
                             Sequence{"WholeRepaint",
                                      {{Step::None, {0, 0, 1, 1}},
                                       {Step::Previous, {0, 0, 8, 6}, true},
                                       {Step::Previous, {2, 2, 1, 1}}},
                                      2},
                             // Painted, not sent, painted again over an edge of what the
                             // other buffer lacks: the first painting is damage still.
                             Sequence{"PaintedTwice",
                                      {{Step::None, {0, 0, 4, 3}},
                                       {Step::Previous, {2, 1, 4, 4}},
                                       {Step::Previous, {3, 2, 4, 3}, false, true},
                                       {Step::Previous, {0, 4, 2, 2}, false, true}},
                                      2},
                             // A frame that changes nothing is not sent; the buffer it
                             // was painted in serves the next one.
                             Sequence{"NothingNew",
                                      {{Step::None, {0, 0, 2, 2}},
                                       {Step::Previous, {1, 1, 3, 3}},
                                       {Step::Previous, {1, 1, 3, 3}, false, false, true},
                                       {Step::Previous, {5, 3, 2, 2}}},
                                      2}),
                         [](const auto& test) { return test.param.name; });

TEST_F(WaylandBuffers, EveryBufferHeldGivesNoneAndMakesNoFourth) {
  for (std::uint32_t i = 0; i < 3; ++i) ASSERT_NE(frame({0, 0, 1, 1}, 0xff0000ff + i), nullptr);
  EXPECT_EQ(frame({0, 0, 1, 1}, 0xff00ff00), nullptr);
  EXPECT_EQ(storage.size(), 3u);
}

// A third buffer, made while the compositor held both, goes once the
// window is idle, unless the compositor still holds it or it shows the
// last frame; the two left go on showing the whole picture.
TEST_F(WaylandBuffers, AThirdBufferGoesOnceIdle) {
  std::vector<ShmBuffer*> held;
  for (int i = 0; i < 3; ++i) held.push_back(frame({i, 0, 1, 1}, 0xff0000ffu + i));
  EXPECT_FALSE(buffers.anyFree(kWide, kHigh));
  buffers.keepAtMost(2);
  EXPECT_EQ(destroyed, 0);  // every one held
  for (ShmBuffer* buffer : held) buffers.released(*buffer);
  EXPECT_TRUE(buffers.anyFree(kWide, kHigh));
  buffers.keepAtMost(2);
  EXPECT_EQ(destroyed, 1);
  ShmBuffer* previous = held.back();
  for (int i = 0; i < 4; ++i) {
    ShmBuffer* got = frame({2, i, 3, 1}, 0xff00ff00u + i);
    ASSERT_NE(got, nullptr);
    expectWhole(*got);
    expectWhole(screen.data());
    buffers.released(*previous);
    previous = got;
  }
  EXPECT_EQ(storage.size(), 3u);  // none made again
}

// A still picture keeps only the buffer it shows, held by the compositor;
// the next frame makes another, which shows the whole picture, and the
// one given back is not made again while both are used in turn.
TEST_F(WaylandBuffers, AStillPictureKeepsOnlyTheBufferItShows) {
  ShmBuffer* first = frame({0, 0, 2, 2}, 0xff0000ff);
  ShmBuffer* shown = frame({3, 1, 2, 2}, 0xff00ff00);
  buffers.released(*first);
  buffers.keepAtMost(1);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(buffers.standing(kWide, kHigh), 1u);
  EXPECT_NE(shown->pixels, nullptr);  // still mapped
  ShmBuffer* previous = shown;
  for (int i = 0; i < 3; ++i) {
    ShmBuffer* got = frame({1, i, 6, 1}, 0xff000080u + i);
    ASSERT_NE(got, nullptr);
    expectWhole(*got);
    expectWhole(screen.data());
    buffers.released(*previous);
    previous = got;
  }
  EXPECT_EQ(storage.size(), 3u);
}

// The old size's memory goes as the first frame of the new size is sent,
// not at a later frame; the handle the compositor reads goes when it lets
// go of it.
TEST_F(WaylandBuffers, ABufferOfTheOldSizeIsUnmappedWithTheNewSizesFrameAndDestroyedOnRelease) {
  ShmBuffer* old = frame({0, 0, 1, 1}, 0xff0000ff);
  Rect changed;
  ShmBuffer* bigger = buffers.ready({painter, 8, 6}, kAt, kWide + 2, kHigh, {}, true, changed);
  ASSERT_NE(bigger, nullptr);
  buffers.submitted(*bigger, changed, true);
  EXPECT_EQ(old->pixels, nullptr);
  EXPECT_EQ(destroyed, 0);
  buffers.released(*old);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(WaylandBuffers, AFailedBufferIsSaidOnceOnStderr) {
  failMaking = true;
  testing::internal::CaptureStderr();
  EXPECT_EQ(frame({0, 0, 1, 1}, 0xff0000ff), nullptr);
  EXPECT_EQ(frame({0, 0, 1, 1}, 0xff0000ff), nullptr);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "Letrivo: a window buffer could not be made, said only this once: no memory for the "
            "test\n");
  failMaking = false;
  ShmBuffer* got = frame({0, 0, 1, 1}, 0xff0000ff);
  ASSERT_NE(got, nullptr);
  expectWhole(*got);
}

// The protocol gives a pool's size as a signed 32-bit count of bytes.
TEST(WaylandBufferSize, FitsASigned32BitPoolOrIsRefused) {
  struct Case {
    int width, height;
    std::size_t bytes;
  } cases[] = {
      {1000, 1200, 4'800'000},
      {16383, 32767, std::size_t{16383} * 32767 * 4},  // just under 2 GiB
      {16384, 32768, 0},                               // 2 GiB exactly
      {23170, 23170, 2'147'395'600},
      {23171, 23171, 0},
      {46341, 46341, 0},  // its pixel count alone overflows an int
      {0, 100, 0},
      {-4, 100, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shmBytes(c.width, c.height), c.bytes) << c.width << "x" << c.height;
  }
}

}  // namespace
