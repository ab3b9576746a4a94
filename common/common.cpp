#include "common/common.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

playername player = {0, {0}};
int level = 0;
Text* statusline = nullptr;

namespace {

const char stopmessage[] = "Sorry! Memory Allocation Error. Game will quit in 3 seconds.";
quitready* ready = nullptr;  // the innermost one alive

[[noreturn]] void outofmemory() { quitonerror("out of memory"); }

// Made inside a frame and hidden before it ends, so it is never seen, but
// its text is laid out and drawn while memory is still there.
Text hiddenmessage() {
  canvas::beginFrame();
  Text made(250, 550, stopmessage);
  made.hide();
  canvas::endFrame();
  return made;
}

}  // namespace

quitready::quitready()
    : message(hiddenmessage()), outer(ready), before(std::set_new_handler(outofmemory)) {
  ready = this;
}

quitready::~quitready() {
  ready = outer;
  std::set_new_handler(before);
}

void quitready::show() {
  canvas::beginFrame();
  if (statusline) statusline->hide();
  // Made before every screen, so below the shapes of any of them.
  message.raise();
  message.show();
  // The failure may have come inside a frame, which would hold the message back.
  canvas::endAllFrames();
}

void quitonerror(const char* cause) {
  // Writing the cause needs no memory: stderr is unbuffered. Showing the
  // message may allocate (the kit's repaint, and without a quitready the
  // Text made below); while a quitready is alive, an allocation that fails
  // on the way comes back here and ends the program at once.
  std::fputs("letrivo: ", stderr);
  std::fputs(cause, stderr);
  std::fputs("\n", stderr);
  // A second failure while stopping, say input arriving during the wait
  // with no memory left to queue it, ends the program at once; the message
  // is shown by then.
  static bool stopping = false;
  if (stopping) std::exit(1);
  stopping = true;
  std::optional<Text> own;  // outside a game the message stands alone, made now
  if (ready) {
    ready->show();
  } else {
    Text& line = statusline ? *statusline : own.emplace();
    line.reset(250, 550, stopmessage);
  }
  canvas::wait(3);
  std::exit(1);
}
