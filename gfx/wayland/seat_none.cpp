// A seat that delivers no input, built only while the real one is absent
// from the tree: the window then shows and paces, but cannot be played.
#include "gfx/wayland/seat.h"

namespace canvas::detail::wayland {

struct Seat::Impl {};

Seat::Seat(wl_seat*, Context) {}
Seat::~Seat() = default;
void Seat::setCursorScale(int) {}
std::optional<Seat::Clock::time_point> Seat::nextRepeat() const { return std::nullopt; }
void Seat::repeat(Clock::time_point) {}

}  // namespace canvas::detail::wayland
