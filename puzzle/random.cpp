#include "puzzle/random.h"

namespace {

constexpr std::uint64_t multiplier = 6364136223846793005ULL;
constexpr std::uint64_t puzzlestream = 54;

pcg32 source = pcg32seeded(0, puzzlestream);

}  // namespace

pcg32 pcg32seeded(std::uint64_t seed, std::uint64_t stream) {
  pcg32 seeded{0, (stream << 1) | 1};
  pcg32next(seeded);
  seeded.state += seed;
  pcg32next(seeded);
  return seeded;
}

std::uint32_t pcg32next(pcg32& from) {
  const std::uint64_t old = from.state;
  from.state = old * multiplier + from.increment;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rotation = static_cast<std::uint32_t>(old >> 59);
  return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
}

void seedrandom(std::uint64_t seed) { source = pcg32seeded(seed, puzzlestream); }

// One bit fewer keeps every draw a non-negative int, as rand gives.
int drawrandom() { return static_cast<int>(pcg32next(source) >> 1); }

int randombelow(int n) { return drawrandom() % n; }
