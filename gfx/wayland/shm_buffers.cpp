/*
 * Keeps the shared-memory buffers that the window's frames are painted into. A frame starts with
 * free, which returns an idle buffer of the wanted size or makes one; the caller paints it and
 * reports it to submitted, which marks it busy and notes the change as stale in the others. The
 * compositor's release event clears busy, so a later call of free can hand the buffer out again.
 */
#include "gfx/wayland/shm_buffers.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>

namespace canvas::detail::wayland {

ShmBuffers::~ShmBuffers() {
  for (auto& buffer : buffers_) destroy(*buffer);
}

void ShmBuffers::destroy(ShmBuffer& buffer) {
  if (buffer.buffer) wl_buffer_destroy(buffer.buffer);
  if (buffer.pixels) munmap(buffer.pixels, buffer.bytes);
  buffer.buffer = nullptr;
  buffer.pixels = nullptr;
}

// The listener's data is the ShmBuffer's own heap address, which stays put when buffers_ grows and
// moves its pointers.
void ShmBuffers::released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy = false; }

std::unique_ptr<ShmBuffer> ShmBuffers::make(int width, int height) {
  auto made = std::make_unique<ShmBuffer>();
  made->width = width;
  made->height = height;
  int stride = width * 4;
  made->bytes = static_cast<std::size_t>(stride) * height;
  int fd = memfd_create("letrivo-window", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  // A fresh memfd is empty; touching the mapping without this length would raise SIGBUS.
  if (ftruncate(fd, static_cast<off_t>(made->bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  void* mapped = mmap(nullptr, made->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapped == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  made->pixels = static_cast<std::uint32_t*>(mapped);
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(made->bytes));
  made->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the memory; the pool and the descriptor are no longer needed.
  wl_shm_pool_destroy(pool);
  close(fd);
  static const wl_buffer_listener listener = {.release = released};
  wl_buffer_add_listener(made->buffer, &listener, made.get());
  return made;
}

ShmBuffer* ShmBuffers::free(int width, int height) {
  for (auto& buffer : buffers_) {
    if (buffer->width != width || buffer->height != height) buffer->retired = true;
  }
  // A retired buffer that is still busy stays until a later call finds it released. Nothing clears
  // retired, so going back to an old size makes new buffers.
  auto gone = std::remove_if(buffers_.begin(), buffers_.end(), [this](auto& buffer) {
    if (!buffer->retired || buffer->busy) return false;
    destroy(*buffer);
    return true;
  });
  buffers_.erase(gone, buffers_.end());
  ShmBuffer* found = nullptr;
  int current = 0;
  for (auto& buffer : buffers_) {
    if (buffer->retired) continue;
    ++current;
    if (!buffer->busy && !found) found = buffer.get();
  }
  if (found) return found;
  // Both held: a third for now, unless three already stand.
  if (current >= 3) return nullptr;
  auto made = make(width, height);
  if (!made) return nullptr;
  buffers_.push_back(std::move(made));
  return buffers_.back().get();
}

void ShmBuffers::submitted(ShmBuffer& buffer, Rect changed, bool whole) {
  buffer.busy = true;
  buffer.stale = {};
  buffer.staleWhole = false;
  for (auto& other : buffers_) {
    // The submitted buffer is up to date; the others gather each frame's change until their own
    // next turn.
    if (other.get() == &buffer || other->retired) continue;
    if (whole) {
      other->staleWhole = true;
    } else {
      other->stale = other->stale.unite(changed);
    }
  }
}

}  // namespace canvas::detail::wayland
