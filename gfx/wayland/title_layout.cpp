/*
 * Reads a desktop's button layout into two lists, then turns the lists and a bar width into
 * positions. Parsing drops unknown and repeated names, so the geometry can give each entry one
 * fixed-width slot. Hit-testing goes through the same slots as titleButtons hands out, which keeps
 * a press and its button together at every width. Nothing is stored between calls.
 */
#include "gfx/wayland/title_layout.h"

#include <algorithm>

namespace canvas::detail::wayland {
namespace {

TitlePart partNamed(std::string_view name) {
  if (name == "close") return TitlePart::Close;
  if (name == "maximize") return TitlePart::Maximise;
  if (name == "minimize") return TitlePart::Minimise;
  return TitlePart::None;
}

// Looks at both ends, so a button named at the left is not placed again at the right.
bool listed(const ButtonLayout& layout, TitlePart part) {
  return std::count(layout.left.begin(), layout.left.end(), part) +
             std::count(layout.right.begin(), layout.right.end(), part) >
         0;
}

// The comma-separated names of one end, each trimmed of spaces.
void readEnd(std::string_view names, std::vector<TitlePart>& end, ButtonLayout& layout) {
  while (!names.empty()) {
    std::size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    // The last name has no comma after it; emptying names there ends the loop.
    names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    TitlePart part = partNamed(name);
    if (part != TitlePart::None && !listed(layout, part)) end.push_back(part);
  }
}

}  // namespace

ButtonLayout standardButtons() {
  return {{}, {TitlePart::Minimise, TitlePart::Maximise, TitlePart::Close}};
}

ButtonLayout parseButtonLayout(std::string_view text) {
  ButtonLayout layout;
  // Without a colon the find gives npos, and substr then takes the whole text as the left end.
  std::size_t colon = text.find(':');
  readEnd(text.substr(0, colon), layout.left, layout);
  // A second colon ends the right end's names, as GTK reads it.
  if (colon != std::string_view::npos) {
    std::string_view right = text.substr(colon + 1);
    readEnd(right.substr(0, right.find(':')), layout.right, layout);
  }
  return layout;
}

ButtonLayout withoutUnable(ButtonLayout layout, bool canMinimise, bool canMaximise) {
  auto unable = [&](TitlePart part) {
    return (part == TitlePart::Minimise && !canMinimise) ||
           (part == TitlePart::Maximise && !canMaximise);
  };
  std::erase_if(layout.left, unable);
  std::erase_if(layout.right, unable);
  return layout;
}

std::vector<TitleButton> titleButtons(int width, const ButtonLayout& layout) {
  std::vector<TitleButton> buttons;
  int x = 0;
  for (TitlePart part : layout.left) {
    buttons.push_back({part, x});
    x += kTitleButtonWidth;
  }
  // Packed against the right edge: at width 400 three buttons start at 316, 344 and 372.
  x = width - static_cast<int>(layout.right.size()) * kTitleButtonWidth;
  for (TitlePart part : layout.right) {
    buttons.push_back({part, x});
    x += kTitleButtonWidth;
  }
  return buttons;
}

TitleRoom titleRoom(int width, const ButtonLayout& layout) {
  // The fuller end's width is kept free at both ends, so the title stays centred on the bar: at
  // width 400 with three buttons at the right, x is 84 and width 232. A bar too narrow gives width
  // 0.
  int side =
      static_cast<int>(std::max(layout.left.size(), layout.right.size())) * kTitleButtonWidth;
  return {side, std::max(0, width - 2 * side)};
}

TitlePart titlePartAt(int width, double x, double y, const ButtonLayout& layout) {
  if (x < 0 || y < 0 || x >= width || y >= kTitleBarHeight) return TitlePart::None;
  for (const TitleButton& button : titleButtons(width, layout)) {
    if (x >= button.x && x < button.x + kTitleButtonWidth) return button.part;
  }
  return TitlePart::Bar;
}

}  // namespace canvas::detail::wayland
