#include "gfx/shortage.h"

#include <new>

namespace canvas::detail {

void memoryShortage() {
  // A handler may return once it has freed memory; the rendering that failed
  // is not tried again, so that is still a failure here.
  if (std::new_handler handler = std::get_new_handler()) handler();
  throw std::bad_alloc();
}

}  // namespace canvas::detail
