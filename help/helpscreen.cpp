#include "help/helpscreen.h"

#include <array>
#include <cstddef>

#include "app/button.h"
#include "gfx/canvas.h"

namespace {

// The back button's box: a 200 by 50 button centred at (250, 550).
bool onback(int x, int y) { return x >= 150 && x <= 350 && y >= 525 && y <= 575; }

void waitforback() {
  XEvent e;
  for (;;) {
    if (!canvas::checkEvent(e) || !canvas::mouseButtonPressEvent(e)) continue;
    if (onback(e.xbutton.x, e.xbutton.y)) return;
  }
}

}  // namespace

void showhelp(const std::string& heading, const HelpLines& rules) {
  Text t(250, 150, heading);
  canvas::beginFrame();
  // An array, so that leaving the screen removes the lines from the last
  // back to the first; the button goes before them and the heading after.
  std::array<Text, std::tuple_size_v<HelpLines>> trules;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    trules[i].reset(250, 170 + 16.0 * static_cast<double>(i), rules[i]);
  }
  Button b(250, 550, "Back to main menu");
  canvas::endFrame();
  waitforback();
}
