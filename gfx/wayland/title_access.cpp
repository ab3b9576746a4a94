/*
 * Turns the title bar's shown buttons into accessible controls, each with a name, a box and an
 * action that presses it, and hands over the finished list in one call.
 */
#include "gfx/wayland/title_access.h"

#include "gfx/a11y/window_controls.h"

namespace canvas::detail::wayland {
namespace {

const char* nameOf(TitlePart part, bool maximized) {
  switch (part) {
    case TitlePart::Close:
      return "Close";
    case TitlePart::Minimise:
      return "Minimise";
    case TitlePart::Maximise:
      return maximized ? "Restore" : "Maximise";
    default:
      return "";
  }
}

}  // namespace

void publishTitleButtons(
    WindowFrame& frame, bool maximized,
    const std::function<a11y::Box(double x, double y, double w, double h)>& unitsOf) {
  std::vector<a11y::WindowControl> controls;
  for (const TitleButton& button : frame.shownButtons()) {
    TitlePart part = button.part;
    // The bar stands above y 0, hence the negative top. The action copies part but refers to
    // frame, so frame must outlive the published controls.
    controls.push_back({static_cast<unsigned>(part), nameOf(part, maximized),
                        unitsOf(button.x, -kTitleBarHeight, kTitleButtonWidth, kTitleBarHeight),
                        [&frame, part] { frame.press(part); }});
  }
  a11y::setWindowControls(std::move(controls));
}

}  // namespace canvas::detail::wayland
