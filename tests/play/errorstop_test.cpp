// The error stop during a game: its message replaces the status line, so no
// other status text stays under it, and the program ends after 3 seconds.
#include <cstdio>
#include <cstdlib>

#include "common/common.h"
#include "play/game.h"
#include "play_fixture.h"

using namespace canvas::testing;

namespace {

// Runs as the process ends: the texts shown on and below the status line's row.
void reportstatus() {
  for (const auto& text : visibleTexts()) {
    if (text.y >= 540)
      std::fprintf(stderr, "status \"%s\" at %g,%g\n", text.text.c_str(), text.x, text.y);
  }
  std::fprintf(stderr, "after %g s\n", elapsed());
}

using ErrorStop = KnownPuzzle;

TEST_F(ErrorStop, AScoreFileThatCannotBeReadEndsTheGameInTheStatusLine) {
  std::filesystem::create_directory("Highscores.txt");
  EXPECT_EXIT(
      {
        std::atexit(reportstatus);
        runsteps({[] { pressCell(2, 2); }, [] { pressSubmit(); }});
        playpuzzle();
      },
      testing::ExitedWithCode(1),
      "letrivo: Highscores.txt: not a regular file \\(a directory\\)\n"
      "status \"Sorry! Memory Allocation Error. Game will quit in 3 seconds.\" at 250,550\n"
      "after [0-9.]+ s");
}

// Outside a game there is no status line: the message stands on its own.
TEST_F(ErrorStop, OutsideAGameTheMessageStandsAlone) {
  EXPECT_EXIT(
      {
        std::atexit(reportstatus);
        quitonerror("no game");
      },
      testing::ExitedWithCode(1),
      "status \"Sorry! Memory Allocation Error. Game will quit in 3 seconds.\" at 250,550\n");
}

}  // namespace
