/*
 * Queues a message on the kit's list, in call order; nothing is spoken here.
 */
#include "gfx/a11y/poll_seam.h"
#include "gfx/canvas.h"
#include "gfx/kit.h"

namespace canvas {

void announce(const std::string& message) {
  detail::requireOpen();
  detail::Kit& k = detail::kit();
  // A headless kit queues the message even with no bus connected.
  if (!k.headless && !detail::a11y::busConnected()) return;
  k.announcements.push_back(message);
}

}  // namespace canvas
