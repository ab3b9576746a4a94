// Characters a name may not hold, typed between letters: the name is the
// letters alone, so that what the viewer shows of it later reads in one row
// and in order beside its score.
#include "play/game.h"
#include "play_fixture.h"

using namespace canvas::testing;

namespace {

class RefusedCharacters : public PlayScreen {};

struct refused {
  const char* what;
  std::string bytes;
};

const refused refusedcharacters[] = {
    {"U+061C, the Arabic letter mark", "\u061C"},
    {"U+2028, the line separator", "\u2028"},
    {"U+2029, the paragraph separator", "\u2029"},
    {"U+0085, the next line", "\u0085"},
    {"C0 controls", "\x01\x1b\x1f"},
    {"C1 controls", "\u0080\u009B\u009F"},
    {"DEL", "\x7f"},
    {"bidirectional marks and isolates", "\u200E\u200F\u2066\u2067\u2068\u2069"},
};

TEST_F(RefusedCharacters, AreDroppedAndTheLettersKept) {
  for (const auto& c : refusedcharacters) {
    SCOPED_TRACE(c.what);
    runsteps({[&] {
      for (char ch : "A" + c.bytes + "\u05E9" + c.bytes + "B") typeKey(ch);
      typeKey(13);
    }});
    entername();
    EXPECT_EQ(std::string(player.name), "A\u05E9B");
  }
}

// The zero-width joiner stays: scripts and emoji need it.
TEST_F(RefusedCharacters, TheZeroWidthJoinerIsKept) {
  runsteps({[] {
    for (char ch : std::string("\u0644\u200D\u0627")) typeKey(ch);
    typeKey(13);
  }});
  entername();
  EXPECT_EQ(std::string(player.name), "\u0644\u200D\u0627");
}

}  // namespace
