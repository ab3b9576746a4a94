#pragma once

namespace canvas::detail {

// From now on SIGTERM and SIGINT act as the window's close button: the next
// kit call that collects input ends the program with status 0. The
// descriptor becomes readable when a signal came, for a backend's poll or
// a thread of its own to watch.
int terminationFd();

}  // namespace canvas::detail
