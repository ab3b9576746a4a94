#include "help/helpscreen.h"

#include <array>
#include <cstddef>

#include "gfx/canvas.h"
#include "widgets/button.h"
#include "widgets/presses.h"

void showhelp(const std::string& heading, const HelpLines& rules) {
  Text t(250, 150, heading);
  canvas::beginFrame();
  // An array, so that leaving the screen removes the lines from the last
  // back to the first; the button goes before them and the heading after.
  std::array<Text, std::tuple_size_v<HelpLines>> trules;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    trules[i].setRole(canvas::Role::Passage);
    trules[i].reset(250, 170 + 16.0 * static_cast<double>(i), rules[i]);
  }
  Button b(250, 550, "Back to main menu");
  canvas::endFrame();
  waitforpressin(150, 525, 350, 575);  // the back button's box
}
