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

// Reading order: by line, then from the left. Boxes whose tops are a few
// units apart stand on one line (a text's top and a button's differ).
bool readsBefore(const Box& a, const Box& b) {
  constexpr double kLine = 4;
  if (std::abs(a.y - b.y) > kLine) return a.y < b.y;
  return a.x < b.x;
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
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return readsBefore(a.box, b.box); });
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

// The distinct centres along one axis, in order; a cell's index is its
// centre's place among them.
std::map<long, int> indexOfCentres(const std::vector<Placed>& cells, bool columns) {
  std::map<long, int> index;
  for (const Placed& cell : cells) index[std::lround(columns ? cell.cx() : cell.cy())] = 0;
  int next = 0;
  for (auto& [centre, at] : index) at = next++;
  return index;
}

double spacing(const std::map<long, int>& index, double fallback) {
  if (index.size() < 2) return fallback;
  return static_cast<double>(index.rbegin()->first - index.begin()->first) /
         static_cast<double>(index.size() - 1);
}

Node tableNode(const Visible& v) {
  Node table;
  table.role = NodeRole::Table;
  table.key = kTableKey;
  auto columns = indexOfCentres(v.cells, true), rows = indexOfCentres(v.cells, false);
  double across = spacing(columns, v.cells.front().box.w);
  double down = spacing(rows, v.cells.front().box.h);
  for (const Placed& placed : v.cells) {
    Node cell = leaf(NodeRole::Cell, placed, trimmed(placed.shape->look.message));
    cell.column = columns[std::lround(placed.cx())];
    cell.row = rows[std::lround(placed.cy())];
    cell.box = {placed.cx() - across / 2, placed.cy() - down / 2, across, down};
    table.box = unite(table.box, cell.box);
    table.children.push_back(std::move(cell));
  }
  std::sort(table.children.begin(), table.children.end(), [](const Node& a, const Node& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  // A pick or a mark tells about the cell under its centre.
  for (const Placed& pick : v.picks) {
    for (Node& cell : table.children) {
      if (!cell.box.contains(pick.cx(), pick.cy())) continue;
      cell.selected = cell.selected || pick.shape->role == Role::Pick;
      if (!pick.shape->roleDetail.empty()) cell.description = pick.shape->roleDetail;
    }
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
  if (!v.cells.empty()) nodes.push_back(tableNode(v));
  if (!v.items.empty()) nodes.push_back(listNode(v.items));
  if (!v.clockTexts.empty()) nodes.push_back(clockNode(v.clockTexts));
  if (!v.passage.empty()) nodes.push_back(passageNode(v.passage));
  std::stable_sort(nodes.begin(), nodes.end(),
                   [](const Node& a, const Node& b) { return readsBefore(a.box, b.box); });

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
