// Typing the player's name: only characters that read back as one score-file
// token, at most 19 of them.
#include "play/game.h"
#include "play_fixture.h"

using namespace canvas::testing;

namespace {

class NameEntry : public PlayScreen {};

struct typing {
  const char* what;
  std::string keys;  // typed before Enter
  std::string name;  // expected
};

const typing typings[] = {
    {"Enter first", "", ""},
    {"Backspace removes the last", "AB\bC", "AC"},
    {"blanks are dropped", "Al Bo", "AlBo"},
    {"Backspace with nothing typed", "\b\bX", "X"},
    {"Backspace down to nothing", "ab\b\b\b", ""},
    {"control characters and DEL are dropped",
     "a\tb\x1b\x7f"
     "c\n",
     "abc"},
    {"punctuation is kept", "o'Neil-2!~", "o'Neil-2!~"},
    {"keys past the nineteenth are ignored", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrs"},
    {"room again after Backspace", "abcdefghijklmnopqrsXY\bZ", "abcdefghijklmnopqrZ"},
};

TEST_F(NameEntry, KeysMakeTheName) {
  for (const auto& t : typings) {
    SCOPED_TRACE(t.what);
    setplayer("Previous");  // each entry starts from the empty name
    std::vector<std::string> shownbeforeenter;
    runsteps({[&] {
                for (char ch : t.keys) typeKey(ch);
              },
              [&] {
                shownbeforeenter = shownMessages();
                typeKey(13);
              }});
    entername();
    EXPECT_EQ(std::string(player.name), t.name);
    EXPECT_EQ(player.len, static_cast<int>(t.name.size()));
    EXPECT_EQ(shownbeforeenter, std::vector<std::string>{"Enter your name: " + t.name});
    EXPECT_TRUE(liveShapes().empty());
  }
}

TEST_F(NameEntry, PromptIsCentredAtItsPlaceAndClicksDoNothing) {
  std::vector<ShapeInfo> texts;
  runsteps({[] {
              typeKey('Z');
              pressAt(200, 250);
              releaseAt(200, 250);
            },
            [&] {
              texts = visibleTexts();
              typeKey(13);
            }});
  entername();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Enter your name: Z");
  EXPECT_EQ(texts[0].x, 200);
  EXPECT_EQ(texts[0].y, 250);
  EXPECT_STREQ(player.name, "Z");
}

}  // namespace
