#include "gfx/wayland/shm_buffers.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <future>

namespace canvas::detail::wayland {
namespace {

void unmapShared(ShmBuffer& buffer) {
  SharedPixels shared{buffer.buffer, buffer.pixels, buffer.bytes};
  unmapSharedPixels(shared);
  buffer.pixels = nullptr;
}

void destroyShared(ShmBuffer& buffer) {
  SharedPixels shared{buffer.buffer, buffer.pixels, buffer.bytes};
  destroySharedPixels(shared);
  buffer.buffer = nullptr;
  buffer.pixels = nullptr;
}

std::unique_ptr<ShmBuffer> asBuffer(ShmBuffers& owner, const SharedPixels& shared, int width,
                                    int height) {
  auto made = std::make_unique<ShmBuffer>();
  made->width = width;
  made->height = height;
  made->buffer = shared.buffer;
  made->pixels = shared.pixels;
  made->bytes = shared.bytes;
  made->owner = &owner;
  static const wl_buffer_listener listener = {.release = [](void* data, wl_buffer*) {
    auto* buffer = static_cast<ShmBuffer*>(data);
    buffer->owner->released(*buffer);
  }};
  wl_buffer_add_listener(made->buffer, &listener, made.get());
  return made;
}

constexpr const char* kFileName = "letrivo-window";

}  // namespace

// The memory of one buffer being made on a thread of its own. The thread
// makes system calls only: it allocates nothing that could run the kit's
// handler of a memory shortage there.
class PixelsAhead {
 public:
  ~PixelsAhead() { drop(); }
  void start(int width, int height) {
    drop();
    if (shmBytes(width, height) == 0) return;
    width_ = width;
    height_ = height;
    pending_ = std::async(std::launch::async, [width, height] {
      Made made;
      made.ok = reservePixels(kFileName, width, height, made.pixels, made.step, made.error);
      return made;
    });
  }
  // The memory made for that size, once made (none, with why, when it could
  // not be); false when none was begun for it, and then any begun for
  // another size is given back.
  bool take(int width, int height, ReservedPixels& pixels, std::string& why) {
    if (!pending_.valid()) return false;
    if (width != width_ || height != height_) {
      drop();
      return false;
    }
    Made made = pending_.get();
    pixels = made.pixels;
    if (!made.ok) why = reserveFailure(shmBytes(width, height), made.step, made.error);
    return true;
  }

 private:
  struct Made {
    bool ok = false;
    ReservedPixels pixels;
    const char* step = "";
    int error = 0;
  };
  void drop() {
    if (!pending_.valid()) return;
    Made made = pending_.get();
    releasePixels(made.pixels);
  }

  std::future<Made> pending_;
  int width_ = 0, height_ = 0;
};

ShmBuffers::ShmBuffers(Memory memory) : memory_(std::move(memory)) {}

ShmBuffers::ShmBuffers(wl_shm* shm) : ahead_(std::make_unique<PixelsAhead>()) {
  memory_.make = [this, shm](int width, int height,
                             std::string& why) -> std::unique_ptr<ShmBuffer> {
    SharedPixels shared;
    ReservedPixels reserved;
    if (ahead_->take(width, height, reserved, why)) {
      if (!reserved.pixels) return nullptr;
      shareReservedPixels(shm, reserved, width, height, WL_SHM_FORMAT_XRGB8888, shared);
    } else if (!makeSharedPixels(shm, kFileName, width, height, WL_SHM_FORMAT_XRGB8888, shared,
                                 why)) {
      return nullptr;
    }
    return asBuffer(*this, shared, width, height);
  };
  memory_.unmap = unmapShared;
  memory_.destroy = destroyShared;
  memory_.ahead = [this](int width, int height) { ahead_->start(width, height); };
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

bool ShmBuffers::anyFree(int width, int height) const {
  return std::any_of(buffers_.begin(), buffers_.end(), [&](const auto& buffer) {
    return !buffer->busy && !buffer->retired && buffer->width == width && buffer->height == height;
  });
}

std::size_t ShmBuffers::standing(int width, int height) const {
  return std::count_if(buffers_.begin(), buffers_.end(), [&](const auto& buffer) {
    return !buffer->retired && buffer->width == width && buffer->height == height;
  });
}

void ShmBuffers::keepAtMost(std::size_t count) {
  std::size_t standing = 0;
  for (auto& buffer : buffers_) standing += buffer->retired ? 0 : 1;
  for (auto& buffer : buffers_) {
    if (standing <= count) break;
    if (buffer->retired || buffer->busy || buffer.get() == latest_) continue;
    buffer->retired = true;
    --standing;
  }
  sweep();
}

// Buffers of another size are given back once the first frame of the new
// size is sent, or one of them released: the frame goes out first.
ShmBuffer* ShmBuffers::free(int width, int height) {
  for (auto& buffer : buffers_) {
    if (buffer->width != width || buffer->height != height) buffer->retired = true;
  }
  if (latest_ && latest_->retired) latest_ = nullptr;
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
  sweep();
}

}  // namespace canvas::detail::wayland
