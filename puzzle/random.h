// The puzzle's own generator. The C library's rand differs between platforms,
// so a seed would not name the same puzzle everywhere; PCG32 in fixed-width
// arithmetic does.
#pragma once

#include <cstdint>

struct pcg32 {
  std::uint64_t state;
  std::uint64_t increment;
};

constexpr std::uint32_t pcg32next(pcg32& from) {
  const std::uint64_t old = from.state;
  from.state = old * 6364136223846793005ULL + from.increment;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rotation = static_cast<std::uint32_t>(old >> 59);
  return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
}

// The reference seeding of PCG32: stream selects one of 2^63 sequences.
constexpr pcg32 pcg32seeded(std::uint64_t seed, std::uint64_t stream) {
  pcg32 seeded{0, (stream << 1) | 1};
  pcg32next(seeded);
  seeded.state += seed;
  pcg32next(seeded);
  return seeded;
}

// The one sequence every puzzle draw continues.
void seedrandom(std::uint64_t seed);
// A non-negative int, 0 to 2^31 - 1.
int drawrandom();
// One draw modulo n; n at least 1.
int randombelow(int n);
