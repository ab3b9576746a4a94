// How many device pixels a surface coordinate of the window spans: the
// compositor's preferred fractional scale, drawn through a viewport, where
// it offers both; else the largest integer scale of the outputs the window
// is on, as the buffer's scale.
#pragma once

#include <functional>
#include <set>

struct wl_surface;
struct wl_output;
struct wp_viewport;
struct wp_fractional_scale_v1;

namespace canvas::detail::wayland {

class Connection;

class SurfaceScale {
 public:
  // changed is called, from a dispatch, when the scale changes.
  SurfaceScale(Connection& connection, wl_surface* surface, std::function<void()> changed);
  ~SurfaceScale();
  SurfaceScale(const SurfaceScale&) = delete;
  SurfaceScale& operator=(const SurfaceScale&) = delete;

  double scale() const;
  // The buffer's size for a window of that many surface coordinates.
  void bufferSize(int width, int height, int& bufferWidth, int& bufferHeight) const;
  // Tells the compositor how a buffer of that window size maps onto it;
  // takes effect with the next commit.
  void apply(int width, int height);
  // Call when the outputs' scales change or one goes away.
  void outputsChanged();
  void outputGone(wl_output* output);

  bool fractional() const { return viewport_ && fractional_ && scale120_ > 0; }

 private:
  static void entered(void* data, wl_surface* surface, wl_output* output);
  static void left(void* data, wl_surface* surface, wl_output* output);
  int integerScale() const;
  void update();

  Connection& connection_;
  wl_surface* surface_;
  std::function<void()> changed_;
  wp_viewport* viewport_ = nullptr;
  wp_fractional_scale_v1* fractional_ = nullptr;
  int scale120_ = 0;              // the preferred scale in 120ths, 0 until told
  int preferredBufferScale_ = 0;  // the compositor's integer choice, 0 until told
  std::set<wl_output*> entered_;
  double current_ = 1;
  int appliedBufferScale_ = 1;
  int appliedWidth_ = -1, appliedHeight_ = -1;
};

}  // namespace canvas::detail::wayland
