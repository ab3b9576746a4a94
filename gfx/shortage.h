// Memory running out inside the drawing libraries, which report it by a
// status instead of by throwing.
#pragma once

namespace canvas::detail {

// Meets a shortage that a C library reported as a failed new would be met:
// the installed new handler runs, and without one std::bad_alloc is thrown.
[[noreturn]] void memoryShortage();

}  // namespace canvas::detail
