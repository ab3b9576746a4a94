/*
 * Asks the hook, if one is set, before each write step and turns a nonzero answer into a failed
 * call.
 */
#include "writestepfaults.h"

#include <cerrno>

namespace {

writestephook stephook = nullptr;

}  // namespace

void setwritestephook(writestephook hook) { stephook = hook; }

int runwritestep(writestep step, int (*action)(void*), void* context) {
  int injected = stephook ? stephook(step) : 0;
  if (injected == 0) return action(context);
  if (step == writestep::close) action(context);
  // Set last, since the close just run may change errno itself.
  errno = injected;
  return -1;
}
