/*
 * Pixel memory is made in two steps, so the slow one can run apart from the Wayland connection.
 * reservePixels creates an anonymous memory file, reserves its bytes and maps it;
 * shareReservedPixels then wraps the file in a wl_buffer and moves the mapping into a
 * SharedPixels. makeSharedPixels runs both in turn and puts a failure into words. Memory not yet
 * shared goes back through releasePixels, shared memory through destroySharedPixels.
 */
#include "gfx/wayland/shared_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace canvas::detail::wayland {

std::size_t shmBytes(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // 800 by 600 gives 1920000 bytes; 32768 by 16384 gives 2147483648, one past the limit, and so 0.
  if (bytes > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return 0;
  return bytes;
}

bool reservePixels(const char* name, int width, int height, ReservedPixels& made, const char*& step,
                   int& error) {
  made = {};
  std::size_t bytes = shmBytes(width, height);
  int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) {
    step = "memfd_create", error = errno;
    return false;
  }
  // posix_fallocate returns its error and leaves errno alone. A length of 0, from a size shmBytes
  // refuses, fails here with EINVAL.
  int reserved = posix_fallocate(fd, 0, static_cast<off_t>(bytes));
  if (reserved != 0) {
    step = "reserving", error = reserved;
    close(fd);
    return false;
  }
  // Every page is written at once (the whole picture goes into a new
  // buffer): mapped in one go, not a fault at a time, which at a large
  // scale cost a good part of the frame.
  void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (mapped == MAP_FAILED) {
    // errno is read before close, which could overwrite it.
    step = "mmap", error = errno;
    close(fd);
    return false;
  }
  made = {fd, static_cast<std::uint32_t*>(mapped), bytes};
  return true;
}

void releasePixels(ReservedPixels& pixels) {
  if (pixels.pixels) munmap(pixels.pixels, pixels.bytes);
  if (pixels.fd >= 0) close(pixels.fd);
  // Back to descriptor -1 and null pixels, so a second release does nothing.
  pixels = {};
}

std::string reserveFailure(std::size_t bytes, const char* step, int error) {
  // This text must match the step reservePixels sets.
  if (std::strcmp(step, "reserving") == 0) {
    return "reserving " + std::to_string(bytes) + " bytes: " + std::strerror(error);
  }
  return std::string(step) + ": " + std::strerror(error);
}

void shareReservedPixels(wl_shm* shm, ReservedPixels& reserved, int width, int height,
                         std::uint32_t format, SharedPixels& made) {
  wl_shm_pool* pool =
      wl_shm_create_pool(shm, reserved.fd, static_cast<std::int32_t>(reserved.bytes));
  made.buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, format);
  // The buffer keeps the memory; the pool and the descriptor are no longer needed.
  wl_shm_pool_destroy(pool);
  // libwayland duplicated the descriptor when the request was queued, and the mapping outlives it.
  close(reserved.fd);
  made.pixels = reserved.pixels;
  made.bytes = reserved.bytes;
  // Emptied, so that a later releasePixels cannot unmap pixels that made now owns.
  reserved = {};
}

bool makeSharedPixels(wl_shm* shm, const char* name, int width, int height, std::uint32_t format,
                      SharedPixels& made, std::string& why) {
  made = {};
  std::size_t bytes = shmBytes(width, height);
  if (bytes == 0) {
    why = "a " + std::to_string(width) + "x" + std::to_string(height) +
          " buffer is larger than a Wayland pool can be";
    return false;
  }
  ReservedPixels reserved;
  const char* step = "";
  int error = 0;
  if (!reservePixels(name, width, height, reserved, step, error)) {
    why = reserveFailure(bytes, step, error);
    return false;
  }
  shareReservedPixels(shm, reserved, width, height, format, made);
  return true;
}

void unmapSharedPixels(SharedPixels& pixels) {
  if (pixels.pixels) munmap(pixels.pixels, pixels.bytes);
  // Null marks the mapping as gone, so destroySharedPixels may follow without unmapping twice.
  pixels.pixels = nullptr;
}

void destroySharedPixels(SharedPixels& pixels) {
  if (pixels.buffer) wl_buffer_destroy(pixels.buffer);
  pixels.buffer = nullptr;
  unmapSharedPixels(pixels);
}

}  // namespace canvas::detail::wayland
