// Bytes held through the global operator new of the test binary.
#pragma once

#include <cstddef>

std::size_t liveBytes();
std::size_t peakBytes();  // the most held since resetPeak
void resetPeak();
