#include "puzzle/random.h"

#include <cassert>

namespace {

constexpr std::uint64_t puzzlestream = 54;

constinit pcg32 source = pcg32seeded(0, puzzlestream);

}  // namespace

void seedrandom(std::uint64_t seed) { source = pcg32seeded(seed, puzzlestream); }

// One bit fewer keeps every draw a non-negative int, as rand gives.
int drawrandom() { return static_cast<int>(pcg32next(source) >> 1); }

int randombelow(int n) {
  assert(n >= 1);
  return drawrandom() % n;
}
