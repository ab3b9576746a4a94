#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/random.h"

// The first count numbers the random source gives after seeding it.
inline std::vector<int> rawdraws(std::uint64_t seed, int count) {
  seedrandom(seed);
  std::vector<int> out;
  for (int i = 0; i < count; i++) out.push_back(drawrandom());
  return out;
}
