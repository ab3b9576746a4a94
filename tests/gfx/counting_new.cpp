// A global operator new that keeps count of the bytes it holds, for tests
// that bound what the kit allocates.
#include "counting_new.h"

#include <cstdlib>
#include <new>

namespace {

std::size_t live = 0;
std::size_t peak = 0;

// The size is kept in front of each block, so that delete can count it off.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

std::size_t liveBytes() { return live; }
std::size_t peakBytes() { return peak; }
void resetPeak() { peak = live; }

void* operator new(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  live += size;
  if (live > peak) peak = live;
  return static_cast<char*>(block) + kHeader;
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void operator delete(void* block) noexcept {
  if (!block) return;
  void* start = static_cast<char*>(block) - kHeader;
  live -= *static_cast<std::size_t*>(start);
  std::free(start);
}

void operator delete[](void* block) noexcept { ::operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { ::operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { ::operator delete(block); }
