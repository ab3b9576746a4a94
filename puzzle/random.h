// The puzzle's own generator. The C library's rand differs between platforms,
// so a seed would not name the same puzzle everywhere; PCG32 in fixed-width
// arithmetic does.
#pragma once

#include <cstdint>

struct pcg32 {
  std::uint64_t state;
  std::uint64_t increment;
};

// The reference seeding of PCG32: stream selects one of 2^63 sequences.
pcg32 pcg32seeded(std::uint64_t seed, std::uint64_t stream);
std::uint32_t pcg32next(pcg32& source);

// The one sequence every puzzle draw continues.
void seedrandom(std::uint64_t seed);
// A non-negative int, 0 to 2^31 - 1.
int drawrandom();
// One draw modulo n; n at least 1.
int randombelow(int n);
