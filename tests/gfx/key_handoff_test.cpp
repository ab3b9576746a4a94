// The input queue's hand-off of keys to a screen reader: each pressed key
// waits, with everything behind it, for the reader's answer; a key the
// reader takes never reaches the game, all its events dropped.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/backend.h"

using canvas::detail::InputQueue;
using canvas::detail::KeyStroke;

namespace {

// A queue with a listener that records the tickets it is asked about.
struct Listened {
  InputQueue queue;
  std::vector<std::uint64_t> asked;
  std::vector<bool> pressed;
  Listened() {
    queue.listenToKeys([this](const KeyStroke& stroke, std::uint64_t ticket) {
      asked.push_back(ticket);
      pressed.push_back(stroke.pressed);
    });
  }
  // A key as a window sends it: its stroke, then its events for the game.
  void key(const std::string& typed) {
    queue.pushKey(KeyStroke{true, 38, 'a', 0, typed});
    for (char c : typed) queue.push(canvas::detail::keyEvent(c));
  }
  std::string readable() {
    std::string got;
    XEvent event;
    while (queue.pop(event)) got += event.type == canvas::KeyPress ? event.xkey.ch : '@';
    return got;
  }
};

}  // namespace

// Steps: "k<text>" a key typing text, "c" a click, "p<n>"/"t<n>" the n-th
// asked key passed/taken, "s" the listener gone with its bus; after each
// step, what the game can read by then.
struct HandoffCase {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> read;
};

class KeyHandoff : public ::testing::TestWithParam<HandoffCase> {};

TEST_P(KeyHandoff, TheGameReadsOnlyWhatTheReaderLeft) {
  const HandoffCase& c = GetParam();
  Listened l;
  ASSERT_EQ(c.steps.size(), c.read.size());
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const std::string& step = c.steps[i];
    if (step[0] == 'k') l.key(step.substr(1));
    if (step[0] == 'c') l.queue.push(canvas::detail::pressEvent(1, 1));
    if (step[0] == 's') l.queue.stopListening();
    if (step[0] == 'p' || step[0] == 't') {
      std::size_t n = static_cast<std::size_t>(std::stoi(step.substr(1)));
      ASSERT_LT(n, l.asked.size());
      l.queue.answerKey(l.asked[n], step[0] == 't');
    }
    EXPECT_EQ(l.readable(), c.read[i]) << "after step " << i << " (" << step << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyHandoff,
    ::testing::Values(HandoffCase{"APassedKeyWaitsForItsAnswer", {"ka", "p0"}, {"", "a"}},
                      HandoffCase{"ATakenKeyNeverActsWithAllItsEvents", {"kab", "t0"}, {"", ""}},
                      HandoffCase{"InputBehindAWaitingKeyWaitsInOrder",
                                  {"ka", "c", "kb", "p1", "p0"},
                                  {"", "", "", "", "a@b"}},
                      HandoffCase{"OnlyTheTakenKeyIsDropped",
                                  {"ka", "kb", "kc", "t1", "p0", "p2"},
                                  {"", "", "", "", "a", "c"}},
                      HandoffCase{"AClickAfterATakenKeyIsKept", {"ka", "c", "t0"}, {"", "", "@"}},
                      HandoffCase{
                          "AnAnswerForNoKeyChangesNothing", {"ka", "p0", "t0"}, {"", "a", ""}},
                      HandoffCase{"KeysAwaitingAListenerThatWentActAndLaterOnesGoStraight",
                                  {"ka", "kb", "t0", "s", "kc", "p1"},
                                  {"", "", "", "b", "c", ""}}),
    [](const auto& param) { return std::string(param.param.name); });

// A key let go is told of but waits for no answer; a taken key's text that
// comes after the answer (SDL sends it in an event of its own) goes too.
TEST(KeyHandoffEdges, ReleasesWaitForNothingAndLateTextOfATakenKeyIsDropped) {
  Listened l;
  l.queue.pushKey(KeyStroke{true, 104, 0xff8d, 0, "KP_Enter"});
  l.queue.push(canvas::detail::keyEvent(13));
  l.queue.answerKey(l.asked.at(0), true);
  EXPECT_EQ(l.readable(), "");
  l.queue.push(canvas::detail::keyEvent(13));  // the same key's, late
  l.queue.pushKey(KeyStroke{false, 104, 0xff8d, 0, "KP_Enter"});
  l.queue.push(canvas::detail::namedKeyEvent(canvas::KeyShiftUp));
  EXPECT_EQ(l.pressed, (std::vector<bool>{true, false}));
  EXPECT_EQ(l.asked.at(1), 0u);
  XEvent event;
  ASSERT_TRUE(l.queue.pop(event));
  EXPECT_EQ(event.xkey.key, canvas::KeyShiftUp);
  EXPECT_FALSE(l.queue.pop(event));
}

// Without a listener keys go straight to the game; a queue that gathers for
// another (the Wayland seat's) hands the strokes on for that one's listener.
TEST(KeyHandoffEdges, NoListenerLetsKeysThroughAndARelayKeepsThemForTheNext) {
  InputQueue plain;
  plain.pushKey(KeyStroke{true, 38, 'a', 0, "a"});
  plain.push(canvas::detail::keyEvent('a'));
  XEvent event;
  ASSERT_TRUE(plain.pop(event));
  EXPECT_EQ(event.xkey.ch, 'a');

  InputQueue relay;
  relay.relayKeys();
  relay.pushKey(KeyStroke{true, 38, 'a', 0, "a"});
  relay.push(canvas::detail::keyEvent('a'));
  Listened l;
  relay.moveInto(l.queue);
  EXPECT_EQ(l.asked.size(), 1u);
  EXPECT_EQ(l.readable(), "");
  l.queue.answerKey(l.asked.at(0), true);
  EXPECT_EQ(l.readable(), "");
}
