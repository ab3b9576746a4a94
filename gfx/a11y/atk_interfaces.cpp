#include <algorithm>
#include <cmath>
#include <string>

#include "gfx/a11y/atk_types.h"
#include "gfx/a11y/window_controls.h"

// The interfaces of the mirror's objects: where they stand, their text,
// a button's click, the table's cells.
namespace canvas::detail::a11y {
namespace {

// Component: where the node stands, from the window's top left, or from
// the screen's where the window knows where it is (X11: magnifiers and
// mouse review follow the screen's coordinates).
Box pixelsOf(const Box& box, AtkCoordType coords = ATK_XY_WINDOW) {
  double s = unitScale();
  Point origin = coords == ATK_XY_SCREEN ? screenOrigin() : Point{0, 0};
  return {origin.x + box.x * s, origin.y + box.y * s, box.w * s, box.h * s};
}

void componentExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                      AtkCoordType coords) {
  Box box = pixelsOf(node(component).box, coords);
  if (x) *x = static_cast<gint>(std::lround(box.x));
  if (y) *y = static_cast<gint>(std::lround(box.y));
  if (width) *width = static_cast<gint>(std::lround(box.w));
  if (height) *height = static_cast<gint>(std::lround(box.h));
}

AtkObject* componentAt(AtkComponent* component, gint x, gint y, AtkCoordType coords) {
  for (AtkObject* child : state(component).children) {
    Box box = pixelsOf(node(child).box, coords);
    if (box.contains(x, y)) {
      AtkObject* deeper = componentAt(ATK_COMPONENT(child), x, y, coords);
      return deeper ? deeper : ATK_OBJECT(g_object_ref(child));
    }
  }
  return nullptr;
}

// Text: a label's or an item's is its name; an entry's what it
// holds, a passage's its lines.
const std::string& textOf(gpointer object) {
  const Node& n = node(object);
  return n.role == NodeRole::Entry || n.role == NodeRole::Passage ? n.text : n.name;
}

glong characterCount(const std::string& text) { return g_utf8_strlen(text.c_str(), -1); }

gchar* textBetween(AtkText* text, gint start, gint end) {
  const std::string& all = textOf(text);
  glong count = characterCount(all);
  glong from = std::clamp<glong>(start, 0, count);
  glong to = end < 0 ? count : std::clamp<glong>(end, from, count);
  return g_utf8_substring(all.c_str(), from, to);
}

gint textLength(AtkText* text) { return static_cast<gint>(characterCount(textOf(text))); }

gint caretOffset(AtkText* text) {
  return node(text).role == NodeRole::Entry ? textLength(text) : 0;
}

gunichar characterAt(AtkText* text, gint offset) {
  const std::string& all = textOf(text);
  if (offset < 0 || offset >= characterCount(all)) return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(all.c_str(), offset));
}

// The line of the text around a character, its newline included, in
// characters; and which line it is.
int lineAround(const std::string& all, gint offset, gint* start, gint* end) {
  glong count = characterCount(all);
  glong at = std::clamp<glong>(offset, 0, count);
  int line = 0;
  glong from = 0;
  const char* p = all.c_str();
  for (glong i = 0; i < count; ++i, p = g_utf8_next_char(p)) {
    if (*p != '\n') continue;
    if (i >= at) {
      *start = static_cast<gint>(from);
      *end = static_cast<gint>(i + 1);
      return line;
    }
    from = i + 1;
    ++line;
  }
  *start = static_cast<gint>(std::min(from, count));
  *end = static_cast<gint>(count);
  return line;
}

// A character is a character. Every other text here is one line of few
// words, and any larger unit is the whole of it; a passage's are its lines,
// which a screen reader reads one by one.
gchar* stringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start,
                gint* end) {
  gint count = textLength(text);
  if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
    *start = std::clamp(offset, 0, count);
    *end = std::min(*start + 1, count);
  } else if (node(text).role == NodeRole::Passage) {
    lineAround(textOf(text), offset, start, end);
  } else {
    *start = 0;
    *end = count;
  }
  return textBetween(text, *start, *end);
}

// Where characters stand: a passage's lines share its height evenly, and
// any other text is its box.
void rangeExtents(AtkText* text, gint start, gint, AtkCoordType coords, AtkTextRectangle* rect) {
  const Node& n = node(text);
  Box box = n.box;
  if (n.role == NodeRole::Passage) {
    gint from = 0, to = 0;
    auto lines = static_cast<double>(std::count(n.text.begin(), n.text.end(), '\n'));
    double line = lineAround(n.text, start, &from, &to);
    if (lines > 0) box = {box.x, box.y + box.h * line / lines, box.w, box.h / lines};
  }
  Box pixels = pixelsOf(box, coords);
  rect->x = static_cast<gint>(std::lround(pixels.x));
  rect->y = static_cast<gint>(std::lround(pixels.y));
  rect->width = static_cast<gint>(std::lround(pixels.w));
  rect->height = static_cast<gint>(std::lround(pixels.h));
}

void characterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height,
                      AtkCoordType coords) {
  AtkTextRectangle rect{};
  rangeExtents(text, offset, offset + 1, coords, &rect);
  *x = rect.x;
  *y = rect.y;
  *width = rect.width;
  *height = rect.height;
}

gchar* textAt(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  return stringAt(
      text, offset,
      boundary == ATK_TEXT_BOUNDARY_CHAR ? ATK_TEXT_GRANULARITY_CHAR : ATK_TEXT_GRANULARITY_LINE,
      start, end);
}

gint actionCount(AtkAction*) { return 1; }
const gchar* actionName(AtkAction*, gint i) { return i == 0 ? "click" : nullptr; }

gboolean doAction(AtkAction* action, gint i) {
  if (i == 0 && pressWindowControl(node(action).key)) return TRUE;
  if (i != 0 || !clickHandler()) return FALSE;
  const Box& box = node(action).box;
  clickHandler()(box.x + box.w / 2, box.y + box.h / 2);
  return TRUE;
}

// Table: the cells are the table's children, row by row.
AtkObject* tableCell(AtkTable* table, gint row, gint column, gint* index = nullptr) {
  auto& cells = state(table).children;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (node(cells[i]).row == row && node(cells[i]).column == column) {
      if (index) *index = static_cast<gint>(i);
      return cells[i];
    }
  }
  return nullptr;
}

AtkObject* refTableCell(AtkTable* table, gint row, gint column) {
  AtkObject* cell = tableCell(table, row, column);
  return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

gint indexAt(AtkTable* table, gint row, gint column) {
  gint index = -1;
  tableCell(table, row, column, &index);
  return index;
}

const Node* cellAtIndex(AtkTable* table, gint index) {
  auto& cells = state(table).children;
  if (index < 0 || index >= static_cast<gint>(cells.size())) return nullptr;
  return &node(cells[index]);
}

gint rowAtIndex(AtkTable* table, gint index) {
  const Node* cell = cellAtIndex(table, index);
  return cell ? cell->row : -1;
}

gint columnAtIndex(AtkTable* table, gint index) {
  const Node* cell = cellAtIndex(table, index);
  return cell ? cell->column : -1;
}

gint extent(AtkTable* table, int Node::*axis) {
  int last = -1;
  for (AtkObject* cell : state(table).children) last = std::max(last, node(cell).*axis);
  return last + 1;
}

gint rowCount(AtkTable* table) { return extent(table, &Node::row); }
gint columnCount(AtkTable* table) { return extent(table, &Node::column); }
gboolean cellSelected(AtkTable* table, gint row, gint column) {
  AtkObject* cell = tableCell(table, row, column);
  return cell && node(cell).selected;
}

gboolean cellPosition(AtkTableCell* cell, gint* row, gint* column) {
  *row = node(cell).row;
  *column = node(cell).column;
  return TRUE;
}
gint oneCell(AtkTableCell*) { return 1; }
// No table for the cell: Orca 48 reads a cell's whole table row, cell by
// cell, whenever the row changes, when the cell names its table, and a
// Down on the board would be fifteen letters with no mark of the cursor's.
// Each cell's name says its place, and the grid's table interface still
// gives where-am-I the board's size.
AtkObject* cellTable(AtkTableCell*) { return nullptr; }

}  // namespace

void initComponent(AtkComponentIface* iface) {
  iface->get_extents = componentExtents;
  iface->ref_accessible_at_point = componentAt;
}
void initText(AtkTextIface* iface) {
  iface->get_text = textBetween;
  iface->get_character_count = textLength;
  iface->get_caret_offset = caretOffset;
  iface->get_character_at_offset = characterAt;
  iface->get_string_at_offset = stringAt;
  iface->get_text_at_offset = textAt;
  iface->get_range_extents = rangeExtents;
  iface->get_character_extents = characterExtents;
}
void initAction(AtkActionIface* iface) {
  iface->get_n_actions = actionCount;
  iface->get_name = actionName;
  iface->do_action = doAction;
}
void initTable(AtkTableIface* iface) {
  iface->ref_at = refTableCell;
  iface->get_index_at = indexAt;
  iface->get_row_at_index = rowAtIndex;
  iface->get_column_at_index = columnAtIndex;
  iface->get_n_rows = rowCount;
  iface->get_n_columns = columnCount;
  iface->is_selected = cellSelected;
}
void initTableCell(AtkTableCellIface* iface) {
  iface->get_position = cellPosition;
  iface->get_column_span = oneCell;
  iface->get_row_span = oneCell;
  iface->get_table = cellTable;
}

}  // namespace canvas::detail::a11y
