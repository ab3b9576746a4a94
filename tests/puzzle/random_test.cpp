#include "puzzle/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/puzzle/draws.h"

// The published PCG32 demo output for seed 42, stream 54: any platform that
// gives these numbers builds the same puzzle from the same seed.
TEST(Random, MatchesThePcg32ReferenceOutput) {
  pcg32 source = pcg32seeded(42, 54);
  const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                    0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t value : expected) EXPECT_EQ(pcg32next(source), value);
}

TEST(Random, ASeedNamesOneSequence) {
  EXPECT_EQ(rawdraws(1700000000, 50), rawdraws(1700000000, 50));
  EXPECT_NE(rawdraws(1700000000, 50), rawdraws(1700000001, 50));
}

TEST(Random, DrawsAreNonNegativeAndUseTheTopBit) {
  bool highseen = false;
  for (int value : rawdraws(7, 10000)) {
    ASSERT_GE(value, 0);
    highseen = highseen || value >= (1 << 30);
  }
  EXPECT_TRUE(highseen);
}

TEST(Random, AValueBelowNIsOneDrawModuloN) {
  const std::vector<int> raw = rawdraws(99, 30);
  seedrandom(99);
  for (int i = 0; i < 30; i++) {
    const int n = i % 3 == 0 ? 2 : (i % 3 == 1 ? 15 : 50);
    EXPECT_EQ(randombelow(n), raw[i] % n) << "draw " << i;
  }
}
