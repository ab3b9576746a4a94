// What the kit keeps stays bounded by the picture, whatever the shapes: an
// outline far larger than the window, an image larger than the cache.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "counting_new.h"
#include "headless_fixture.h"
#include "param_names.h"
#include "shades.h"

using canvas::testing::pixel;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

std::size_t pictureBytes() {
  return static_cast<std::size_t>(canvas::testing::pictureWidth()) *
         canvas::testing::pictureHeight() * 4;
}

// The resident peak of the process, in kB, as the kernel counts it.
long residentPeak() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = 0;
  while (status >> key) {
    if (key == "VmHWM:") status >> kb;
  }
  return kb;
}

struct OversizedCircle {
  double scale;
  double cy;  // centre; the circle's top passes through the picture when it is 20300
};

void PrintTo(const OversizedCircle& c, std::ostream* out) {
  *out << "scale " << c.scale << ", centre y " << c.cy;
}

class Bounds : public ::testing::TestWithParam<OversizedCircle> {
 protected:
  void SetUp() override {
    canvas::testing::useHeadless(GetParam().scale);
    canvas::initCanvas("Letrivo", 500, 600);
  }
};

// Its image covers only the picture; the figures printed are the probe's.
TEST_P(Bounds, AnOutlineIsDrawnOnlyWithinThePicture) {
  long residentBefore = residentPeak();
  resetPeak();
  std::size_t before = liveBytes();
  auto start = std::chrono::steady_clock::now();
  {
    Circle huge(250, GetParam().cy, 20000);
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf(
        "circle of radius 20000 at scale %g: %.1f ms, %.2f MB held at most, %.2f MB "
        "resident peak above the baseline\n",
        GetParam().scale, took.count(), (peakBytes() - before) / 1e6,
        (residentPeak() - residentBefore) / 1e3);
    EXPECT_LE(peakBytes() - before, 2 * pictureBytes());
    if (GetParam().cy == 20300) {
      int top = static_cast<int>(300 * GetParam().scale);
      EXPECT_EQ(pixel(static_cast<int>(250 * GetParam().scale), top), shade(0));
      EXPECT_EQ(pixel(static_cast<int>(250 * GetParam().scale), top - 10), kWhite);
    }
  }
  // Such an image is not kept once its shape is gone.
  EXPECT_LE(liveBytes(), before + 64 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Scales, Bounds,
                         ::testing::Values(OversizedCircle{1, 300}, OversizedCircle{1, 20300},
                                           OversizedCircle{2, 20300}),
                         [](const auto& param) {
                           return "scale" + nameOf(param.param.scale) + "_centreY" +
                                  nameOf(param.param.cy);
                         });

class BoundedKit : public HeadlessCanvas {};

// A rendering larger than the cache's whole bound would push out every
// shared one and stay after its shape is gone.
TEST_F(BoundedKit, AnImageLargerThanTheCacheIsFreedWithItsShape) {
  canvas::testing::useHeadless(2);
  canvas::initCanvas("Letrivo", 500, 600);
  std::size_t before = liveBytes();
  {
    Rectangle wide(250, 300, 490, 590);  // 984 by 1184 pixels, 4.6 MB
    EXPECT_GT(liveBytes(), before + 4'000'000);
  }
  EXPECT_LE(liveBytes(), before + 64 * 1024);
}

}  // namespace
