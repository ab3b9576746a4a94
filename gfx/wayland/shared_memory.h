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
