// The window's pixels in shared memory: the compositor reads a buffer until
// it releases it, so a frame is drawn into another one. Two suffice while
// the compositor keeps pace; a third is made only when both are held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/scene/shape.h"

struct wl_shm;
struct wl_buffer;

namespace canvas::detail::wayland {

struct ShmBuffer {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  std::size_t bytes = 0;
  int width = 0, height = 0;
  bool busy = false;     // the compositor still reads it
  bool retired = false;  // of an old size: destroyed when released
  // What the frames shown since this buffer's own last one changed, which
  // it does not show yet; whole after a size change or a whole repaint.
  Rect stale;
  bool staleWhole = true;
};

class ShmBuffers {
 public:
  explicit ShmBuffers(wl_shm* shm) : shm_(shm) {}
  ~ShmBuffers();
  ShmBuffers(const ShmBuffers&) = delete;
  ShmBuffers& operator=(const ShmBuffers&) = delete;

  // A buffer of that size the compositor does not hold; null when no
  // memory could be had for one.
  ShmBuffer* free(int width, int height);
  // The buffer goes to the compositor with the given part changed (in
  // buffer pixels); the others miss that part from now on.
  void submitted(ShmBuffer& buffer, Rect changed, bool whole);

 private:
  std::unique_ptr<ShmBuffer> make(int width, int height);
  static void released(void* data, wl_buffer* buffer);
  void destroy(ShmBuffer& buffer);

  wl_shm* shm_;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
};

}  // namespace canvas::detail::wayland
