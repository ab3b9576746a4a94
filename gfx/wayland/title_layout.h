// Where the title bar's buttons and title lie: one geometry that the bar's
// drawing, its hit-testing and its objects on the accessibility bus read,
// from the desktop's button layout. In surface coordinates.
#pragma once

#include <string_view>
#include <vector>

namespace canvas::detail::wayland {

constexpr int kTitleBarHeight = 28;
constexpr int kTitleButtonWidth = 28;

enum class TitlePart { None, Bar, Minimise, Maximise, Close };

// The buttons at the bar's left and right ends, each list from left to
// right.
struct ButtonLayout {
  std::vector<TitlePart> left, right;
  bool operator==(const ButtonLayout&) const = default;
};
// The kit's own: minimise, maximise and close at the right.
ButtonLayout standardButtons();
// A desktop's button-layout, as GNOME writes it ("close,minimize:appmenu"):
// the names before the colon go left, those after it right; names the bar
// has no button for (appmenu, icon, spacer) and repeats are passed over.
ButtonLayout parseButtonLayout(std::string_view text);
// Without the buttons whose request the compositor cannot carry out.
ButtonLayout withoutUnable(ButtonLayout layout, bool canMinimise, bool canMaximise);

// The one geometry the bar's drawing and its hit-testing share.
struct TitleButton {
  TitlePart part;
  int x;  // its box is kTitleButtonWidth wide from here, the bar's height high
};
std::vector<TitleButton> titleButtons(int width, const ButtonLayout& layout = standardButtons());
// Where the title may go between the buttons, centred on the bar.
struct TitleRoom {
  int x, width;
};
TitleRoom titleRoom(int width, const ButtonLayout& layout);

// What lies at a point of a title bar that wide.
TitlePart titlePartAt(int width, double x, double y,
                      const ButtonLayout& layout = standardButtons());

}  // namespace canvas::detail::wayland
