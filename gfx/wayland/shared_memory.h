// A buffer of 4-byte pixels in a file of shared memory that the compositor
// maps too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct wl_buffer;
struct wl_shm;

namespace canvas::detail::wayland {

struct SharedPixels {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  std::size_t bytes = 0;
};

// The bytes of a width by height buffer of 4-byte pixels, or 0 when that
// does not fit the protocol's signed 32-bit pool size.
std::size_t shmBytes(int width, int height);

// The memory of a buffer, made but not yet offered to the compositor.
struct ReservedPixels {
  int fd = -1;
  std::uint32_t* pixels = nullptr;
  std::size_t bytes = 0;
};

// Makes a width by height buffer's memory, every page of it reserved and
// mapped; false, with the failing step and its errno, when it cannot. Only
// system calls: it may run on a thread of its own.
bool reservePixels(const char* name, int width, int height, ReservedPixels& made, const char*& step,
                   int& error);
void releasePixels(ReservedPixels& pixels);
// The compositor's buffer over reserved memory, which it takes over.
void shareReservedPixels(wl_shm* shm, ReservedPixels& reserved, int width, int height,
                         std::uint32_t format, SharedPixels& made);
// Why reservePixels failed, as a sentence.
std::string reserveFailure(std::size_t bytes, const char* step, int error);

// A width by height buffer in the wl_shm format given; false, with why,
// when it cannot be had. Its memory is reserved when the file is made, so
// that a full memory file system fails here rather than with a SIGBUS at
// the first pixel written. name names the file in /proc's maps.
bool makeSharedPixels(wl_shm* shm, const char* name, int width, int height, std::uint32_t format,
                      SharedPixels& made, std::string& why);

// Unmaps the pixels, which the compositor may still read from its own
// mapping; the handle stays until destroyed.
void unmapSharedPixels(SharedPixels& pixels);
void destroySharedPixels(SharedPixels& pixels);

}  // namespace canvas::detail::wayland
