// The window's pixels in shared memory: the compositor reads a buffer until
// it releases it, so a frame is drawn into another one. Two suffice while
// the compositor keeps pace; a third is made only when both stay held
// while a frame waits, and given back once the window is idle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/placement.h"
#include "gfx/scene/shape.h"
#include "gfx/wayland/shared_memory.h"
#include "gfx/wayland/window_pixels.h"

struct wl_shm;
struct wl_buffer;

namespace canvas::detail::wayland {

class ShmBuffers;
class PixelsAhead;

struct ShmBuffer {
  ShmBuffers* owner = nullptr;  // told when the compositor releases it
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  std::size_t bytes = 0;
  int width = 0, height = 0;
  bool busy = false;     // the compositor still reads it
  bool retired = false;  // of an old size: destroyed as soon as it is released
  // What the frames shown since this buffer's own last one changed, which
  // it does not show yet; whole after a size change or a whole repaint.
  Rect stale;
  bool staleWhole = true;
  // Painted into it since it was last sent, which the screen does not show.
  Rect unsent;
};

class ShmBuffers {
 public:
  // Makes the memory and the compositor's handle of a buffer (null, with
  // why, when it cannot); gives up the memory (unmap), which the compositor
  // may still read from its own mapping; takes both down. ahead, where
  // given, starts making the memory of a buffer of that size, which the
  // next make of that size takes.
  struct Memory {
    std::function<std::unique_ptr<ShmBuffer>(int width, int height, std::string& why)> make;
    std::function<void(ShmBuffer&)> unmap;
    std::function<void(ShmBuffer&)> destroy;
    std::function<void(int width, int height)> ahead;
  };
  // Buffers in the compositor's shared memory.
  explicit ShmBuffers(wl_shm* shm);
  explicit ShmBuffers(Memory memory);
  ~ShmBuffers();
  ShmBuffers(const ShmBuffers&) = delete;
  ShmBuffers& operator=(const ShmBuffers&) = delete;

  // A buffer of that size the compositor does not hold, brought up to the
  // buffer shown last where it lacks what that one shows, with the picture
  // painted into it where damage (buffer pixels) lies, or whole; changed
  // is what differs from the buffer shown last. Null when every one is held
  // or no memory could be had (said once on stderr). Buffers of another
  // size go now, or as soon as they are released.
  ShmBuffer* ready(const PictureSource& picture, const Placement& at, int width, int height,
                   Rect damage, bool whole, Rect& changed);
  // The buffer goes to the compositor with the given part changed (in
  // buffer pixels); the others miss that part from now on.
  void submitted(ShmBuffer& buffer, Rect changed, bool whole);
  // The compositor let go of it.
  void released(ShmBuffer& buffer);
  // Whether a buffer of that size stands that the compositor does not hold,
  // and how many of that size stand.
  bool anyFree(int width, int height) const;
  std::size_t standing(int width, int height) const;
  // Starts making the memory of a buffer of that size, on a thread of its
  // own, for the next buffer of that size: at a new scale the kernel's
  // clearing of its pages goes on while the picture is drawn again.
  void makeAhead(int width, int height) {
    if (memory_.ahead) memory_.ahead(width, height);
  }
  // The buffer sent last, while it still holds just what was sent, to be
  // sent again as it is; null when there is none.
  ShmBuffer* shownLast() const {
    return latest_ && !latest_->retired && latest_->unsent.empty() ? latest_ : nullptr;
  }
  // Gives back the free buffers beyond count, never the one sent last: a
  // third made while the compositor held both is kept through a burst of
  // frames, and goes once the window is idle.
  void keepAtMost(std::size_t count);

 private:
  ShmBuffer* free(int width, int height);
  void sweep();

  std::unique_ptr<PixelsAhead> ahead_;
  Memory memory_;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
  ShmBuffer* latest_ = nullptr;  // submitted last, of the current size
  bool failureSaid_ = false;
};

}  // namespace canvas::detail::wayland
