#include "gfx/a11y/tree.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace canvas::detail::a11y {
namespace {

struct Placed {
  const Shape* shape;
  Box box;
  double cx() const { return shape->cx; }
  double cy() const { return shape->cy; }
};

struct Visible {
  std::vector<Placed> buttons, plainTexts, entries, cells, items, clockTexts, picks, passage;
  std::vector<Placed> rings;
};

std::string trimmed(const std::string& text) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Box unite(const Box& a, const Box& b) {
  if (a.w <= 0 && a.h <= 0) return b;
  double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  double x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Reading order: by line, then from the left. Tops a few units apart stand
// on one line (a text's top and a button's differ): each line starts at the
// highest top not yet on one and takes every top within kLine below it, so
// that the order is a strict one, whatever the boxes.
template <class T, class BoxOfT>
void sortForReading(std::vector<T>& items, BoxOfT boxOf) {
  constexpr double kLine = 4;
  std::vector<double> tops;
  for (const T& item : items) tops.push_back(boxOf(item).y);
  std::sort(tops.begin(), tops.end());
  std::map<double, int> lineOfTop;
  double lineTop = 0;
  int line = -1;
  for (double top : tops) {
    if (line < 0 || top - lineTop > kLine) {
      lineTop = top;
      ++line;
    }
    lineOfTop[top] = line;
  }
  std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) {
    const Box &boxA = boxOf(a), &boxB = boxOf(b);
    int lineA = lineOfTop[boxA.y], lineB = lineOfTop[boxB.y];
    return lineA != lineB ? lineA < lineB : boxA.x < boxB.x;
  });
}

bool isText(const Shape& shape) { return shape.look.kind == Kind::Text; }

Visible sortOut(const Scene& scene, const BoxOf& boxOf) {
  Visible v;
  scene.forEach([&](const Shape& shape) {
    if (!shape.visible) return;
    Placed placed{&shape, boxOf(shape)};
    if (shape.look.color == canvas::focusColor) {
      v.rings.push_back(placed);
      return;
    }
    if (isText(shape)) {
      if (trimmed(shape.look.message).empty()) return;
      switch (shape.role) {
        case Role::Entry:
          v.entries.push_back(placed);
          return;
        case Role::Cell:
          v.cells.push_back(placed);
          return;
        case Role::ListItem:
          v.items.push_back(placed);
          return;
        case Role::Clock:
          v.clockTexts.push_back(placed);
          return;
        case Role::Passage:
          v.passage.push_back(placed);
          return;
        default:
          v.plainTexts.push_back(placed);
          return;
      }
    }
    if (shape.look.kind != Kind::Rectangle) return;
    if (shape.role == Role::PushButton) v.buttons.push_back(placed);
    if (shape.role == Role::Pick || shape.role == Role::Mark) v.picks.push_back(placed);
  });
  return v;
}

void sortForReading(std::vector<Placed>& placed) {
  sortForReading(placed, [](const Placed& p) { return p.box; });
}

Node leaf(NodeRole role, const Placed& placed, std::string name) {
  Node node;
  node.role = role;
  node.key = placed.shape->serial;
  node.name = std::move(name);
  node.box = placed.box;
  return node;
}

// Each button is named by the texts inside its box, which are then part of
// it and no labels of their own.
std::vector<Node> buttonsNamed(const Visible& v, std::vector<bool>& taken) {
  std::vector<Node> buttons;
  for (const Placed& button : v.buttons) {
    Node node = leaf(NodeRole::PushButton, button, "");
    for (std::size_t i = 0; i < v.plainTexts.size(); ++i) {
      const Placed& text = v.plainTexts[i];
      if (taken[i] || !button.box.contains(text.cx(), text.cy())) continue;
      taken[i] = true;
      std::string part = trimmed(text.shape->look.message);
      node.name = node.name.empty() ? part : node.name + " " + part;
    }
    buttons.push_back(std::move(node));
  }
  return buttons;
}

Node entryNode(const Placed& placed) {
  const std::string& message = placed.shape->look.message;
  const std::string& prompt = placed.shape->roleDetail;
  Node node = leaf(NodeRole::Entry, placed, trimmed(prompt));
  node.text =
      message.compare(0, prompt.size(), prompt) == 0 ? message.substr(prompt.size()) : message;
  return node;
}

bool hasPlace(const Placed& placed) {
  return placed.shape->place.row >= 0 && placed.shape->place.column >= 0;
}

// The distance from one column's centres to the next, and from one row's:
// a cell's box is that square around its letter, so that the cells tile
// the table for a pointer. A lone cell keeps its letter's box.
Box cellPitch(const std::vector<Placed>& cells) {
  const Placed& first = cells.front();
  Box pitch{0, 0, first.box.w, first.box.h};
  for (const Placed& other : cells) {
    int columns = other.shape->place.column - first.shape->place.column;
    int rows = other.shape->place.row - first.shape->place.row;
    if (columns != 0) pitch.w = std::abs((other.cx() - first.cx()) / columns);
    if (rows != 0) pitch.h = std::abs((other.cy() - first.cy()) / rows);
  }
  return pitch;
}

std::string placeWords(const Node& cell) {
  return "row " + std::to_string(cell.row + 1) + ", column " + std::to_string(cell.column + 1);
}

// What lies on a cell is said with it, in the order it was put there: in
// its name, where a screen reader says it with the letter and the place,
// and not again as a description.
void addDetail(Node& cell, std::string& details, const Placed& on) {
  cell.selected = cell.selected || on.shape->role == Role::Pick;
  const std::string& detail = on.shape->roleDetail;
  if (!detail.empty()) details += " " + detail;
}

Node tableNode(const Visible& v) {
  Node table;
  table.role = NodeRole::Table;
  table.key = kTableKey;
  std::map<std::pair<int, int>, std::pair<Node, std::string>> cells;  // and their details
  std::vector<Placed> placed;
  for (const Placed& each : v.cells) {
    if (hasPlace(each)) placed.push_back(each);
  }
  if (placed.empty()) return table;
  Box pitch = cellPitch(placed);
  for (const Placed& each : placed) {
    Node cell = leaf(NodeRole::Cell, each, trimmed(each.shape->look.message));
    cell.row = each.shape->place.row;
    cell.column = each.shape->place.column;
    cell.box = {each.cx() - pitch.w / 2, each.cy() - pitch.h / 2, pitch.w, pitch.h};
    cells[{cell.row, cell.column}] = {std::move(cell), ""};
  }
  for (const Placed& pick : v.picks) {
    auto at = cells.find({pick.shape->place.row, pick.shape->place.column});
    if (at != cells.end()) addDetail(at->second.first, at->second.second, pick);
  }
  // Row by row, as the map keeps them.
  for (auto& [place, cell] : cells) {
    auto& [node, details] = cell;
    node.name += details + ", " + placeWords(node);
    table.box = unite(table.box, node.box);
    table.children.push_back(std::move(node));
  }
  return table;
}

Node listNode(std::vector<Placed> items) {
  sortForReading(items);
  Node list;
  list.role = NodeRole::List;
  list.key = kListKey;
  for (const Placed& item : items) {
    list.children.push_back(leaf(NodeRole::ListItem, item, trimmed(item.shape->look.message)));
    list.box = unite(list.box, item.box);
  }
  return list;
}

// One label of the clock's texts, read as the screen shows them: the number
// and its caption make "120 seconds left!".
Node clockNode(std::vector<Placed> texts) {
  sortForReading(texts);
  Node clock;
  clock.role = NodeRole::Clock;
  clock.key = kClockKey;
  for (const Placed& text : texts) {
    std::string part = trimmed(text.shape->look.message);
    clock.name = clock.name.empty() ? part : clock.name + " " + part;
    clock.box = unite(clock.box, text.box);
  }
  return clock;
}

// A button whose detail is a label's text is labelled by that label.
void labelButtons(std::vector<Node>& nodes, const Visible& v) {
  for (Node& node : nodes) {
    if (node.role != NodeRole::PushButton) continue;
    auto shape = std::find_if(v.buttons.begin(), v.buttons.end(),
                              [&](const Placed& b) { return b.shape->serial == node.key; });
    std::string label = shape == v.buttons.end() ? "" : trimmed(shape->shape->roleDetail);
    for (const Node& other : nodes) {
      if (!label.empty() && other.role == NodeRole::Label && other.name == label)
        node.labelledBy = other.key;
    }
  }
}

// One text of the lines, top to bottom: a screen reader's say-all reads it
// to its end, and its review reads it line by line.
Node passageNode(std::vector<Placed> lines) {
  sortForReading(lines);
  Node passage;
  passage.role = NodeRole::Passage;
  passage.key = kPassageKey;
  for (const Placed& line : lines) {
    passage.text += trimmed(line.shape->look.message) + "\n";
    passage.box = unite(passage.box, line.box);
  }
  return passage;
}

void dropFocus(Node& node) {
  node.focused = false;
  for (Node& child : node.children) dropFocus(child);
}

Node* deepestAt(Node& node, double x, double y) {
  for (Node& child : node.children) {
    if (Node* inside = deepestAt(child, x, y)) return inside;
  }
  if (node.role == NodeRole::Frame || node.role == NodeRole::Table || node.role == NodeRole::List)
    return nullptr;
  return node.box.contains(x, y) ? &node : nullptr;
}

}  // namespace

Node describe(const Scene& scene, const std::string& title, Box window, const BoxOf& boxOf) {
  Visible v = sortOut(scene, boxOf);
  sortForReading(v.plainTexts);
  std::vector<bool> taken(v.plainTexts.size(), false);
  std::vector<Node> nodes = buttonsNamed(v, taken);
  for (std::size_t i = 0; i < v.plainTexts.size(); ++i) {
    const Placed& text = v.plainTexts[i];
    if (!taken[i]) nodes.push_back(leaf(NodeRole::Label, text, trimmed(text.shape->look.message)));
  }
  for (const Placed& entry : v.entries) nodes.push_back(entryNode(entry));
  if (!v.cells.empty()) {
    Node table = tableNode(v);
    if (!table.children.empty()) nodes.push_back(std::move(table));
  }
  if (!v.items.empty()) nodes.push_back(listNode(v.items));
  if (!v.clockTexts.empty()) nodes.push_back(clockNode(v.clockTexts));
  if (!v.passage.empty()) nodes.push_back(passageNode(v.passage));
  labelButtons(nodes, v);
  sortForReading(nodes, [](const Node& node) { return node.box; });

  Node frame;
  frame.role = NodeRole::Frame;
  frame.key = kFrameKey;
  frame.name = title;
  frame.box = window;
  frame.children = std::move(nodes);
  for (const Placed& ring : v.rings) {
    if (Node* focused = deepestAt(frame, ring.cx(), ring.cy())) focused->focused = true;
  }
  // A passage is what its screen is for, and the keys that leave the
  // screen leave it from there: the focus is on it, ring or none.
  for (const Node& node : frame.children) {
    if (node.role == NodeRole::Passage) dropFocus(frame);
  }
  for (Node& node : frame.children) node.focused = node.focused || node.role == NodeRole::Passage;
  // Typing goes to the text field, which needs no ring to say so.
  if (!focusedNode(frame)) {
    for (Node& node : frame.children) {
      if (node.role == NodeRole::Entry) {
        node.focused = true;
        break;
      }
    }
  }
  return frame;
}

const Node* focusedNode(const Node& root) {
  if (root.focused) return &root;
  for (const Node& child : root.children) {
    if (const Node* found = focusedNode(child)) return found;
  }
  return nullptr;
}

}  // namespace canvas::detail::a11y
