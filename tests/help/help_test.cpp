// The two explanation screens: what they show, which presses take the
// player back, and that they leave nothing behind.
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game_state.h"
#include "headless_fixture.h"
#include "screen_texts.h"

using canvas::testing::ShapeInfo;

namespace {

// Shapes are compared as strings, so a mismatch shows in the test output with its place, size and
// text. The word hidden is added only for a shape that is not visible.
std::string describe(const ShapeInfo& s) {
  std::ostringstream out;
  out << s.kind << " '" << s.text << "' at (" << s.x << ", " << s.y << ") " << s.width << "x"
      << s.height << " angle " << s.angle << " colour " << s.color << (s.visible ? "" : " hidden");
  return out.str();
}

std::vector<std::string> describeall(const std::vector<ShapeInfo>& shapes) {
  std::vector<std::string> out;
  for (const ShapeInfo& s : shapes) out.push_back(describe(s));
  return out;
}

// Row by row from the top, so pixel (x, y) sits at index y * 500 + x of 300,000 entries.
std::vector<std::uint32_t> picture() {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 500; ++x) pixels.push_back(canvas::testing::pixel(x, y));
  return pixels;
}

bool rowwhite(int y) {
  for (int x = 0; x < 500; ++x)
    if (canvas::testing::pixel(x, y) != 0xFFFFFFu) return false;
  return true;
}

// The screen as it stood while it waited for input.
struct Visit {
  std::vector<std::string> shapes;
  std::vector<std::uint32_t> pixels;
  int frames = 0;
  // Stays false when the screen returned without ever waiting for input, so a test can tell that
  // from an empty screen.
  bool seen = false;
};

// framesbefore is an earlier framesShown() reading; the braces fill the fields of Visit in their
// declared order.
Visit look(int framesbefore) {
  return {describeall(canvas::testing::liveShapes()), picture(),
          canvas::testing::framesShown() - framesbefore, true};
}

class HelpScreens : public HeadlessCanvas, public ::testing::WithParamInterface<const HelpScreen*> {
 protected:
  void SetUp() override {
    HeadlessCanvas::SetUp();
    resetgamestate();
    // A screen that does not return fails the test instead of hanging.
    canvas::testing::setStuckAfter(1);
  }

  const HelpScreen& screen() const { return *GetParam(); }

  // Runs the screen, looks at it once it waits for input, then goes back.
  Visit visit() {
    Visit v;
    int before = canvas::testing::framesShown();
    canvas::testing::onIdle([&] {
      // Only the first wait is recorded and answered. A screen that ignores the press gets no
      // second one and runs into the stuck limit set in SetUp.
      if (v.seen) return;
      v = look(before);
      canvas::testing::pressAt(250, 550);
    });
    screen().run();
    // The callback refers to v and before, which end with this method, so it must not stay
    // installed.
    canvas::testing::onIdle({});
    return v;
  }

  // The live shapes the screen must hold, bottom to top.
  std::vector<std::string> expectedshapes() const {
    // Text widths are left at 0 here, to match shapes that went through withoutwidths.
    std::vector<ShapeInfo> shapes;
    shapes.push_back({"text", 250, 150, 0, 16, 0, 0, screen().heading, true});
    for (std::size_t i = 0; i < screen().lines.size(); ++i) {
      const std::string& line = screen().lines[i];
      // An empty line keeps its place but has no cell to show.
      double height = line.empty() ? 0 : 16;
      // Lines are 16 apart: the first is centred at y 170, the last of the 22 at 170 + 16 * 21 =
      // 506.
      shapes.push_back({"text", 250, 170 + 16.0 * i, 0, height, 0, 0, line, true});
    }
    shapes.push_back({"rectangle", 250, 550, 200, 50, 0, 0, "", true});
    shapes.push_back({"text", 250, 550, 0, 16, 0, 0, "Back to main menu", true});
    return describeall(shapes);
  }
};

// Text widths come from the font, so they are compared apart from the rest.
std::vector<ShapeInfo> withoutwidths(std::vector<ShapeInfo> shapes) {
  // Works on a copy, so the caller keeps the measured widths. The rectangle's width is fixed and
  // stays in the comparison.
  for (ShapeInfo& s : shapes)
    if (s.kind == "text") s.width = 0;
  return shapes;
}

TEST_P(HelpScreens, EnterSpaceAndEscapeGoBackAndLeaveNothing) {
  // The zero character stands for Escape, which is sent through pressKey rather than typed.
  for (char key : {'\r', ' ', '\0'}) {
    SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(key));
    canvas::testing::onIdle([key] {
      if (key == 0) {
        canvas::testing::pressKey(canvas::KeyEscape);
      } else {
        canvas::testing::typeKey(key);
      }
    });
    screen().run();  // a key that does not leave ends in Stuck
    canvas::testing::onIdle({});
    EXPECT_TRUE(canvas::testing::liveShapes().empty());
  }
}

TEST_P(HelpScreens, ShowsHeadingLinesAndBackButtonInPlace) {
  std::vector<ShapeInfo> shapes;
  canvas::testing::onIdle([&] {
    if (!shapes.empty()) return;
    shapes = canvas::testing::liveShapes();
    // Has to run while the screen is up, since the pixels are gone after it returns. Only the
    // pixel row through the middle of each empty line is checked.
    for (std::size_t i = 0; i < screen().lines.size(); ++i) {
      if (screen().lines[i].empty()) {
        EXPECT_TRUE(rowwhite(170 + 16 * static_cast<int>(i))) << "empty line " << i;
      }
    }
    canvas::testing::pressAt(250, 550);
  });
  screen().run();
  EXPECT_EQ(describeall(withoutwidths(shapes)), expectedshapes());
  // x is the centre of a shape, so half its width on either side must stay within the 500 wide
  // window. This needs the real widths.
  for (const ShapeInfo& s : shapes) {
    EXPECT_LE(s.x + s.width / 2, 500) << describe(s);
    EXPECT_GE(s.x - s.width / 2, 0) << describe(s);
  }
}

TEST_P(HelpScreens, DrawsHeadingAtOnceAndTheRestInOneRepaint) {
  Visit v = visit();
  ASSERT_TRUE(v.seen);
  // Counted at the first wait, before Back is pressed, so the repaint on leaving is not among
  // them.
  EXPECT_EQ(v.frames, 2);
}

TEST_P(HelpScreens, ReturnsOnEveryCornerOfTheBackButton) {
  // The button is 200 by 50 around (250, 550), so it spans 150 to 350 and 525 to 575, edges
  // included. The next test presses one pixel outside each edge.
  const struct { int x, y; } corners[] = {{150, 525}, {350, 575}, {150, 575}, {350, 525}};
  for (const auto& corner : corners) {
    SCOPED_TRACE(testing::Message() << "press at (" << corner.x << ", " << corner.y << ")");
    canvas::testing::onIdle([x = corner.x, y = corner.y] { canvas::testing::pressAt(x, y); });
    screen().run();
    EXPECT_TRUE(canvas::testing::liveShapes().empty());
  }
}

TEST_P(HelpScreens, IgnoresEverythingButALeftPressOnTheBackButton) {
  using namespace canvas::testing;
  const struct {
    const char* what;
    std::function<void()> push;
  } ignored[] = {
      {"press left of the button", [] { pressAt(149, 550); }},
      {"press right of the button", [] { pressAt(351, 550); }},
      {"press above the button", [] { pressAt(250, 524); }},
      {"press below the button", [] { pressAt(250, 576); }},
      {"press on the heading", [] { pressAt(250, 150); }},
      {"press on the first line", [] { pressAt(250, 170); }},
      {"press on the last line", [] { pressAt(250, 506); }},
      {"right-button press on the button", [] { pressAt(250, 550, 3); }},
      {"release on the button", [] { releaseAt(250, 550); }},
      {"drag over the button", [] { dragTo(250, 550); }},
      {"a letter key", [] { typeKey('b'); }},
      {"Backspace", [] { typeKey(8); }},
  };
  const Visit undisturbed = visit();
  for (const auto& input : ignored) {
    SCOPED_TRACE(input.what);
    Visit after;
    bool pushed = false;
    onIdle([&] {
      // The first wait sends the input; the next comes only if the screen is still running, and
      // then records it and goes back. If the input made the screen return, after.seen stays
      // false.
      if (!pushed) {
        pushed = true;
        input.push();
      } else if (!after.seen) {
        // The frame count from 0 has no meaning here; only the shapes are compared.
        after = look(0);
        pressAt(250, 550);
      }
    });
    screen().run();
    ASSERT_TRUE(after.seen) << "the screen returned on an ignored input";
    EXPECT_EQ(after.shapes, undisturbed.shapes);
  }
}

TEST_P(HelpScreens, LeavesABlankWindowOnReturn) {
  visit();
  EXPECT_TRUE(canvas::testing::liveShapes().empty());
  // Having no live shapes does not prove that the window was repainted without them, so the pixels
  // are checked too.
  EXPECT_EQ(picture(), std::vector<std::uint32_t>(500 * 600, 0xFFFFFFu));
}

TEST_P(HelpScreens, ASecondVisitLooksLikeTheFirst) {
  Visit first = visit();
  Visit second = visit();
  ASSERT_TRUE(first.seen && second.seen);
  EXPECT_EQ(second.shapes, first.shapes);
  EXPECT_TRUE(second.pixels == first.pixels);
}

// The tests hold pointers to the two screens, so both functions must return objects that outlive
// the run. Each name becomes part of a test name, so the names must differ and contain only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Help, HelpScreens, ::testing::Values(&levelscreen(), &howtoscreen()),
                         [](const auto& param) { return std::string(param.param->name); });

}  // namespace
