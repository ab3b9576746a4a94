#include "gfx/wayland/shm_buffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace canvas::detail::wayland {

std::size_t shmBytes(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (bytes > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return 0;
  return bytes;
}

namespace {

void unmapShared(ShmBuffer& buffer) {
  if (buffer.pixels) munmap(buffer.pixels, buffer.bytes);
  buffer.pixels = nullptr;
}

void destroyShared(ShmBuffer& buffer) {
  if (buffer.buffer) wl_buffer_destroy(buffer.buffer);
  buffer.buffer = nullptr;
  unmapShared(buffer);
}

// The memory is reserved when the file is made, so that a full memory file
// system fails here rather than with a SIGBUS at the first pixel written.
std::unique_ptr<ShmBuffer> makeShared(wl_shm* shm, ShmBuffers& owner, int width, int height,
                                      std::string& why) {
  auto made = std::make_unique<ShmBuffer>();
  made->width = width;
  made->height = height;
  made->bytes = shmBytes(width, height);
  if (made->bytes == 0) {
    why = "a " + std::to_string(width) + "x" + std::to_string(height) +
          " buffer is larger than a Wayland pool can be";
    return nullptr;
  }
  int fd = memfd_create("letrivo-window", MFD_CLOEXEC);
  if (fd < 0) {
    why = std::string("memfd_create: ") + std::strerror(errno);
    return nullptr;
  }
  int reserved = posix_fallocate(fd, 0, static_cast<off_t>(made->bytes));
  if (reserved != 0) {
    why = "reserving " + std::to_string(made->bytes) + " bytes: " + std::strerror(reserved);
    close(fd);
    return nullptr;
  }
  void* mapped = mmap(nullptr, made->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapped == MAP_FAILED) {
    why = std::string("mmap: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  made->pixels = static_cast<std::uint32_t*>(mapped);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(made->bytes));
  made->buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the memory; the pool and the descriptor are no longer needed.
  wl_shm_pool_destroy(pool);
  close(fd);
  made->owner = &owner;
  static const wl_buffer_listener listener = {.release = [](void* data, wl_buffer*) {
    auto* buffer = static_cast<ShmBuffer*>(data);
    buffer->owner->released(*buffer);
  }};
  wl_buffer_add_listener(made->buffer, &listener, made.get());
  return made;
}

}  // namespace

ShmBuffers::ShmBuffers(wl_shm* shm) {
  memory_.make = [this, shm](int width, int height, std::string& why) {
    return makeShared(shm, *this, width, height, why);
  };
  memory_.unmap = unmapShared;
  memory_.destroy = destroyShared;
}

ShmBuffers::~ShmBuffers() {
  for (auto& buffer : buffers_) memory_.destroy(*buffer);
}

// Retired buffers give their memory back at once; the compositor reads one
// it holds from its own mapping, and its handle goes once it is released.
void ShmBuffers::sweep() {
  for (auto& buffer : buffers_) {
    if (buffer->retired) memory_.unmap(*buffer);
  }
  if (latest_ && latest_->retired) latest_ = nullptr;
  auto gone = std::remove_if(buffers_.begin(), buffers_.end(), [this](auto& buffer) {
    if (!buffer->retired || buffer->busy) return false;
    memory_.destroy(*buffer);
    return true;
  });
  buffers_.erase(gone, buffers_.end());
}

void ShmBuffers::released(ShmBuffer& buffer) {
  buffer.busy = false;
  if (buffer.retired) sweep();
}

ShmBuffer* ShmBuffers::free(int width, int height) {
  for (auto& buffer : buffers_) {
    if (buffer->width != width || buffer->height != height) buffer->retired = true;
  }
  sweep();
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
  std::string why;
  auto made = memory_.make(width, height, why);
  if (!made) {
    if (!failureSaid_) {
      std::fprintf(stderr, "Letrivo: a window buffer could not be made, said only this once: %s\n",
                   why.c_str());
    }
    failureSaid_ = true;
    return nullptr;
  }
  buffers_.push_back(std::move(made));
  return buffers_.back().get();
}

ShmBuffer* ShmBuffers::ready(const PictureSource& picture, const Placement& at, int width,
                             int height, Rect damage, bool whole, Rect& changed) {
  changed = {};
  ShmBuffer* buffer = free(width, height);
  if (!buffer) return nullptr;
  BufferView target{buffer->pixels, buffer->width, buffer->height};
  bool behind = buffer->staleWhole || !buffer->stale.empty();
  if (whole || (buffer->staleWhole && !latest_)) {
    paintWhole(picture, at, target);
    buffer->unsent = changed = {0, 0, width, height};
    return buffer;
  }
  if (behind && buffer != latest_) {
    // What the frames since its own last one changed, from the one that
    // shows them.
    BufferView shownLast{latest_->pixels, latest_->width, latest_->height};
    copyArea(shownLast, target, buffer->staleWhole ? Rect{0, 0, width, height} : buffer->stale);
    buffer->stale = {};
    buffer->staleWhole = false;
  }
  // What was painted here before and not sent yet differs from the screen
  // too, even where painting it again finds nothing new.
  changed = paintArea(picture, at, target, damage).unite(buffer->unsent);
  buffer->unsent = changed;
  return buffer;
}

void ShmBuffers::submitted(ShmBuffer& buffer, Rect changed, bool whole) {
  buffer.busy = true;
  latest_ = &buffer;
  buffer.unsent = {};
  buffer.stale = {};
  buffer.staleWhole = false;
  for (auto& other : buffers_) {
    if (other.get() == &buffer || other->retired) continue;
    if (whole) {
      other->staleWhole = true;
    } else {
      other->stale = other->stale.unite(changed);
    }
  }
}

}  // namespace canvas::detail::wayland
