/*
 * Works out the window's scale from Wayland events and turns window sizes into buffer sizes.
 * Output enter and leave events, the compositor's preferred scales and outputsChanged lead to
 * update, which recomputes the scale and calls the owner back only when it differs. The owner then
 * asks bufferSize how large to paint, and calls apply before its commit. A fractional scale wins
 * over an integer one once the viewport exists and a preferred value has come.
 */
#include "gfx/wayland/surface_scale.h"

#include <wayland-client.h>

#include <algorithm>
#include <cmath>

#include "gfx/wayland/connection.h"
#ifdef LETRIVO_FRACTIONAL_SCALE
#include "fractional-scale-v1-client-protocol.h"
#endif
#include "viewporter-client-protocol.h"

namespace canvas::detail::wayland {

SurfaceScale::SurfaceScale(Connection& connection, wl_surface* surface,
                           std::function<void()> changed)
    : connection_(connection), surface_(surface), changed_(std::move(changed)) {
  // Filled field by field: newer headers add events, which stay null.
  static const wl_surface_listener listener = [] {
    wl_surface_listener events{};
    events.enter = entered;
    events.leave = left;
#ifdef WL_SURFACE_PREFERRED_BUFFER_SCALE_SINCE_VERSION
    events.preferred_buffer_scale = [](void* data, wl_surface*, int32_t factor) {
      auto* self = static_cast<SurfaceScale*>(data);
      self->preferredBufferScale_ = std::max(1, factor);
      self->update();
    };
    // libwayland aborts when an event arrives that has no handler, so the unused transform gets an
    // empty one.
    events.preferred_buffer_transform = [](void*, wl_surface*, std::uint32_t) {};
#endif
    return events;
  }();
  wl_surface_add_listener(surface_, &listener, this);
#ifdef LETRIVO_FRACTIONAL_SCALE
  // A fractional scale is of use only with a viewport to map the buffer onto the window, so both
  // are needed.
  if (connection.viewporter() && connection.fractionalScale()) {
    viewport_ = wp_viewporter_get_viewport(connection.viewporter(), surface_);
    fractional_ =
        wp_fractional_scale_manager_v1_get_fractional_scale(connection.fractionalScale(), surface_);
    static const wp_fractional_scale_v1_listener scaleListener = {
        .preferred_scale =
            [](void* data, wp_fractional_scale_v1*, std::uint32_t scale120) {
              auto* self = static_cast<SurfaceScale*>(data);
              self->scale120_ = static_cast<int>(scale120);
              self->update();
            },
    };
    wp_fractional_scale_v1_add_listener(fractional_, &scaleListener, this);
  }
#endif
  // Set directly, without calling changed_: the owner is still constructing this object.
  current_ = integerScale();
}

SurfaceScale::~SurfaceScale() {
#ifdef LETRIVO_FRACTIONAL_SCALE
  if (fractional_) wp_fractional_scale_v1_destroy(fractional_);
#endif
  if (viewport_) wp_viewport_destroy(viewport_);
}

// The compositor's own choice where it makes one (wl_surface 6); else the
// outputs'. Before the window is on any output, the scale that all outputs
// share is the likeliest one, and spares a first frame at the wrong scale.
int SurfaceScale::integerScale() const {
  if (preferredBufferScale_ > 0) return preferredBufferScale_;
  int largest = 0, smallest = 0;
  for (const auto& output : connection_.outputs()) {
    bool counts = entered_.empty() || entered_.count(output->output);
    if (!counts) continue;
    largest = std::max(largest, output->scale);
    smallest = smallest == 0 ? output->scale : std::min(smallest, output->scale);
  }
  // With no output entered, scales of 1 and 2 give 1, while 2 and 2 give 2. With no outputs at all
  // both values stay 0, and the last line gives 1.
  if (entered_.empty() && largest != smallest) return 1;
  return std::max(1, largest);
}

double SurfaceScale::scale() const { return current_; }

void SurfaceScale::update() {
  double now = fractional() ? scale120_ / 120.0 : integerScale();
  if (now == current_) return;
  current_ = now;
  if (changed_) changed_();
}

void SurfaceScale::bufferSize(int width, int height, int& bufferWidth, int& bufferHeight) const {
  // With scale120_ at 180, a width of 801 gives 1201.5, which becomes 1202.
  if (fractional()) {
    // Rounded half away from zero, as the protocol tells compositors to.
    bufferWidth = static_cast<int>(std::lround(width * scale120_ / 120.0));
    bufferHeight = static_cast<int>(std::lround(height * scale120_ / 120.0));
  } else {
    int factor = static_cast<int>(current_);
    bufferWidth = width * factor;
    bufferHeight = height * factor;
  }
}

void SurfaceScale::apply(int width, int height) {
  // With a fractional scale the viewport alone maps the buffer, so the integer factor goes back to
  // 1. Below, a request is sent only when its value has changed.
  int bufferScale = fractional() ? 1 : static_cast<int>(current_);
  if (bufferScale != appliedBufferScale_) {
    wl_surface_set_buffer_scale(surface_, bufferScale);
    appliedBufferScale_ = bufferScale;
  }
  if (viewport_ && (width != appliedWidth_ || height != appliedHeight_)) {
    wp_viewport_set_destination(viewport_, width, height);
    appliedWidth_ = width;
    appliedHeight_ = height;
  }
}

void SurfaceScale::entered(void* data, wl_surface*, wl_output* output) {
  auto* self = static_cast<SurfaceScale*>(data);
  if (!self->connection_.outputFor(output)) return;  // not an output we bound
  self->entered_.insert(output);
  self->update();
}

void SurfaceScale::left(void* data, wl_surface*, wl_output* output) {
  auto* self = static_cast<SurfaceScale*>(data);
  self->entered_.erase(output);
  self->update();
}

void SurfaceScale::outputsChanged() { update(); }

// Without this, a vanished output could keep entered_ from being empty and match none of the
// outputs left. The scale itself waits for the next update.
void SurfaceScale::outputGone(wl_output* output) { entered_.erase(output); }

}  // namespace canvas::detail::wayland
