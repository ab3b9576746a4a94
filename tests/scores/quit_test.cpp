// The error stop: the player's message on the window, the real cause on
// standard error, three seconds, then a failure status.
#include <cstdio>
#include <cstdlib>

#include "common/common.h"
#include "gfx/testing.h"
#include "headless_fixture.h"

namespace {

// Runs as the process ends, to tell the test what the window showed.
void reportwindow() {
  for (const auto& text : canvas::testing::visibleTexts()) {
    std::fprintf(stderr, "shown \"%s\" at %g,%g\n", text.text.c_str(), text.x, text.y);
  }
  std::fprintf(stderr, "after %g s\n", canvas::testing::elapsed());
}

class QuitOnError : public HeadlessCanvas {};

TEST_F(QuitOnError, ShowsItsMessageWaitsAndFails) {
  EXPECT_EXIT(
      {
        std::atexit(reportwindow);
        quitonerror("Highscores.txt: No space left on device");
      },
      testing::ExitedWithCode(1),
      "letrivo: Highscores.txt: No space left on device\n"
      "shown \"Sorry! Memory Allocation Error. Game will quit in 3 seconds.\" at 250,550\n"
      "after 3(\\.[0-9]+)? s");
}

}  // namespace
