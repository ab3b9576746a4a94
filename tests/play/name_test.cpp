// Typing the player's name: the kit hands over UTF-8 one byte at a time, and
// only whole printable characters without white space make the name, at most
// 19 bytes of them.
#include "play/game.h"
#include "play_fixture.h"

using namespace canvas::testing;

namespace {

class NameEntry : public PlayScreen {};

// What is typed and the name it must leave. Both are raw UTF-8 bytes, so one character may take
// several keys.
struct typing {
  const char* what;
  std::string keys;  // typed before Enter
  std::string name;  // expected
};

// The limit counts bytes, and a character goes in whole or not at all. After 18 letters a two-byte
// character would make 20 and is refused, but a single s still fits. After 17, three bytes are
// refused and two fit. Backspace likewise removes all the bytes of a character. Some strings are
// split because a hex escape would otherwise take in a following letter such as b or c.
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
    {"a name with a two-byte character", "Zo\xc3\xab", "Zo\xc3\xab"},  // Zoë
    {"Backspace removes a whole character", "Zo\xc3\xab\b", "Zo"},
    {"three-byte characters", "\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac"},  // 日本
    {"Backspace after 日本 leaves 日", "\xe6\x97\xa5\xe6\x9c\xac\b", "\xe6\x97\xa5"},
    {"a four-byte character", "a\xf0\x9f\x98\x80", "a\xf0\x9f\x98\x80"},
    {"a character that fits to the 19th byte", "abcdefghijklmnopq\xc3\xa9",
     "abcdefghijklmnopq\xc3\xa9"},
    {"a character that would cut at the 19th byte is ignored", "abcdefghijklmnopqr\xc3\xa9s",
     "abcdefghijklmnopqrs"},
    {"a three-byte character cut at 19 is ignored, a smaller one still fits",
     "abcdefghijklmnopq\xe6\x97\xa5\xc3\xa9", "abcdefghijklmnopq\xc3\xa9"},
    {"Unicode white space is dropped",
     "a\xc2\xa0"
     "b\xe3\x80\x80"
     "c\xe2\x80\x83"
     "d",
     "abcd"},  // no-break, ideographic and em spaces
    {"bidirectional marks, embeddings, overrides and isolates are dropped",
     "\xe2\x80\xae"
     "Ann\xe2\x80\x8f\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9-\xe2\x80\xad\xe2\x80\x8e",
     "Ann-"},  // U+202E, U+200F, U+202A, U+2066, U+2069, U+202D, U+200E
    {"C1 control characters are dropped",
     "a\xc2\x85\xc2\x9f"
     "b",
     "ab"},
    {"bytes that are not UTF-8 are dropped",
     "a\xff\xfe\x80"
     "b\xc0\xaf"
     "c\xed\xa0\x80"
     "d\xf4\x90\x80\x80"
     "e",
     "abcde"},  // stray, overlong, surrogate, past U+10FFFF
    {"a character cut short gives way to the next",
     "a\xc3"
     "b\xe6\x97"
     "c",
     "abc"},
};

TEST_F(NameEntry, KeysMakeTheName) {
  for (const auto& t : typings) {
    SCOPED_TRACE(t.what);
    // Without an old name in place, an entry that forgot to clear it would go unnoticed.
    setplayer("Previous");  // each entry starts from the empty name
    std::vector<std::string> shownbeforeenter;
    // Enter has a step of its own, so that the prompt can be read with all the keys handled and
    // the entry still open.
    runsteps({[&] {
                for (char ch : t.keys) typeKey(ch);
              },
              [&] {
                shownbeforeenter = shownMessages();
                typeKey(13);
              }});
    entername();
    EXPECT_EQ(std::string(player.name), t.name);
    // len counts bytes and not characters: "Zo" with a two-byte letter after it gives 4.
    EXPECT_EQ(player.len, static_cast<int>(t.name.size()));
    // The prompt must show the name as it is kept, so dropped characters may not appear on the
    // screen either.
    EXPECT_EQ(shownbeforeenter, std::vector<std::string>{"Enter your name: " + t.name});
    EXPECT_TRUE(liveShapes().empty());
  }
}

// The click lands on the prompt itself, the likeliest place for it to have an effect, and must
// neither end the entry nor change the Z typed before it.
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
  // Exactly one text may be visible. The test stops here otherwise, since the checks below read
  // the first entry.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Enter your name: Z");
  EXPECT_EQ(texts[0].x, 200);
  EXPECT_EQ(texts[0].y, 250);
  EXPECT_STREQ(player.name, "Z");
}

}  // namespace
