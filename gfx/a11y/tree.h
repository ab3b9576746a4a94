// What a screen reader is told a screen holds: a tree built from the
// scene's visible shapes alone, so that it follows the screen exactly and
// nothing of a screen that has gone can stay in it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/scene/scene.h"

namespace canvas::detail::a11y {

enum class NodeRole {
  Frame,
  PushButton,
  Label,
  Entry,
  Table,
  Cell,
  List,
  ListItem,
  Clock,
  Announcement,  // made by the mirror, not the screen: what the clock says as it changes
  Passage        // lines of text read as one, line by line: a help screen's
};

// A box in window units.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  bool contains(double px, double py) const {
    return px >= x && px <= x + w && py >= y && py <= y + h;
  }
};

struct Node {
  NodeRole role = NodeRole::Label;
  // Stays the same while the node stands for the same thing: the serial
  // of the shape it comes from, or one of its own for the nodes made of
  // several shapes (the table, the list, the clock).
  std::uint64_t key = 0;
  std::string name;  // a button's label, a cell's letter, the entry's prompt
  std::string text;  // what an entry holds; a passage's lines, each ended by a newline
  Box box;
  bool focused = false;
  bool selected = false;
  int row = -1, column = -1;     // a cell's place in its table
  std::uint64_t labelledBy = 0;  // a button's: the key of the label said with its name
  std::vector<Node> children;
};

// Keys of the nodes that stand for no one shape; shape serials start at 1
// and never come near these.
constexpr std::uint64_t kFrameKey = ~std::uint64_t{0};
constexpr std::uint64_t kTableKey = kFrameKey - 1;
constexpr std::uint64_t kListKey = kFrameKey - 2;
constexpr std::uint64_t kClockKey = kFrameKey - 3;
constexpr std::uint64_t kPassageKey = kFrameKey - 4;

// Where a shape stands on screen, in window units.
using BoxOf = std::function<Box(const Shape&)>;

// The frame named title and, in screen order (top to bottom, then left to
// right), what the visible shapes show.
Node describe(const Scene& scene, const std::string& title, Box window, const BoxOf& boxOf);

// The focused node in the tree, or null.
const Node* focusedNode(const Node& root);

}  // namespace canvas::detail::a11y
