// How the kit reads a scene into the tree a screen reader sees: which shapes
// make which objects, in what order, and what marks the focus.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "headless_fixture.h"
#include "tree_outline.h"

using namespace canvas::testing;
using V = std::vector<std::string>;

namespace {

using Tree = HeadlessCanvas;

Rectangle buttonBox(double cx, double cy) {
  Rectangle box(cx, cy, 200, 50);
  box.setRole(canvas::Role::PushButton);
  return box;
}

TEST_F(Tree, IsAFrameNamedByTheTitleWithTextsAsLabelsInScreenOrder) {
  // Made in an order other than the screen's, and one text hidden, one empty.
  Text low(250, 300, "second line");
  Text right(400, 100, "right");
  Text left(100, 100, "left");
  Text hidden(250, 200, "hidden");
  hidden.hide();
  Text blank(250, 250, "   ");
  Circle wheel(40, 40, 10);  // a shape that stands for nothing
  AccessibleInfo tree = accessibleTree();
  EXPECT_EQ(tree.role, "frame");
  EXPECT_EQ(tree.name, "Letrivo");
  EXPECT_EQ(screenOutline(), (V{"label 'left'", "label 'right'", "label 'second line'"}));
}

TEST_F(Tree, AButtonIsNamedByTheTextsInsideItsBoxWhichAreNoLabelsThen) {
  Rectangle box(250, 250, 200, 50);
  box.setRole(canvas::Role::PushButton);
  Text inside(250, 250, "Start Game");
  Text outside(250, 300, "Caption");
  Rectangle plainBox(250, 400, 200, 50);  // not marked: no button
  Text inPlain(250, 400, "Just text");
  EXPECT_EQ(screenOutline(),
            (V{"push button 'Start Game'", "label 'Caption'", "label 'Just text'"}));
  box.hide();
  inside.hide();
  EXPECT_EQ(screenOutline(), (V{"label 'Caption'", "label 'Just text'"}));
}

TEST_F(Tree, TheShapeInTheFocusColourFocusesWhatItLiesOn) {
  Rectangle first = buttonBox(250, 250);
  Text one(250, 250, "One");
  Rectangle second = buttonBox(250, 300);
  Text two(250, 300, "Two");
  EXPECT_EQ(screenOutline(), (V{"push button 'One'", "push button 'Two'"}));
  Rectangle ring(250, 300, 192, 42);
  ring.setColor(canvas::focusColor);
  EXPECT_EQ(screenOutline(), (V{"push button 'One'", "push button 'Two' focused"}));
  ring.move(0, -50);
  EXPECT_EQ(screenOutline(), (V{"push button 'One' focused", "push button 'Two'"}));
  ring.hide();
  EXPECT_EQ(screenOutline(), (V{"push button 'One'", "push button 'Two'"}));
}

TEST_F(Tree, AnEntryHoldsWhatFollowsItsPromptAndIsLabelledByIt) {
  Text field(200, 250, "Name: ");
  field.setRole(canvas::Role::Entry, "Name: ");
  EXPECT_EQ(screenOutline(), (V{"text 'Name:' focused"}));
  field.reset(200, 250, "Name: Zoë");
  EXPECT_EQ(screenOutline(), (V{"text 'Name:' text 'Zoë' focused"}));
}

// A cell stands where its role says, not where its letter is drawn: the
// second row here is drawn above the first and askew; a pick or a mark
// tells about the cell it names, wherever it is drawn.
TEST_F(Tree, CellsMakeOneTableByTheirPlacesWithPicksAndMarks) {
  std::vector<std::unique_ptr<Text>> cells;
  for (int r = 1; r >= 0; --r) {
    for (int c = 2; c >= 0; --c) {
      cells.push_back(std::make_unique<Text>(50 + 20 * c + 3 * r, 170 - 20 * r,
                                             std::string(1, static_cast<char>('A' + 3 * r + c))));
      cells.back()->setRole(canvas::Role::Cell, canvas::CellPlace{r, c});
    }
  }
  Rectangle picked(0, 0, 19, 19);
  picked.setRole(canvas::Role::Pick, canvas::CellPlace{0, 1}, "picked");
  Rectangle wrong(400, 400, 19, 19);
  wrong.setRole(canvas::Role::Pick, canvas::CellPlace{1, 0}, "wrong");
  Rectangle missed(90, 170, 19, 19);
  missed.setRole(canvas::Role::Mark, canvas::CellPlace{1, 2}, "missed");
  Rectangle cursor(96, 150, 15, 15);  // on (1, 2) as drawn
  cursor.setColor(canvas::focusColor);

  AccessibleInfo tree = accessibleTree();
  ASSERT_EQ(tree.children.size(), 1u);
  const AccessibleInfo& table = tree.children[0];
  EXPECT_EQ(table.role, "table");
  V cellLines;
  for (const auto& cell : table.children) {
    cellLines.push_back(std::to_string(cell.row) + "," + std::to_string(cell.column) + " " +
                        outlineOf(cell));
  }
  EXPECT_EQ(cellLines, (V{"0,0 table cell 'A, row 1, column 1'",
                          "0,1 table cell 'B picked, row 1, column 2' selected",
                          "0,2 table cell 'C, row 1, column 3'",
                          "1,0 table cell 'D wrong, row 2, column 1' selected",
                          "1,1 table cell 'E, row 2, column 2'",
                          "1,2 table cell 'F missed, row 2, column 3' focused"}));
}

// Tops a few units apart read as one line, yet the order stays one order:
// tops 0, 3 and 6 once made each box read before the next and the last
// before the first. Here the first two make a line and the third the next,
// whatever order they were made in.
TEST_F(Tree, ReadingOrderIsOneOrderWhateverTheMakingOrder) {
  struct Spot {
    double x, top;
    const char* text;
  };
  const std::vector<Spot> spots = {{20, 6, "low"}, {100, 3, "middle"}, {180, 0, "high"}};
  for (const std::vector<int>& order : std::vector<std::vector<int>>{
           {0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}) {
    std::vector<std::unique_ptr<Text>> texts;
    for (int i : order)
      texts.push_back(std::make_unique<Text>(spots[i].x, spots[i].top + 8, spots[i].text));
    EXPECT_EQ(screenOutline(), (V{"label 'middle'", "label 'high'", "label 'low'"}))
        << "made in the order " << order[0] << order[1] << order[2];
  }
}

TEST_F(Tree, ItemsMakeOneListAndTheClockOneLiveLabelOfItsTexts) {
  Text second(425, 180, "BETA");
  Text first(425, 150, "ALPHA");
  for (Text* item : {&first, &second}) item->setRole(canvas::Role::ListItem);
  Text caption(190, 450, "seconds left!");
  Text number(120, 450, 120);
  caption.setRole(canvas::Role::Clock);
  number.setRole(canvas::Role::Clock);
  AccessibleInfo tree = accessibleTree();
  EXPECT_EQ(screenOutline(), (V{"list ''", "label '120 seconds left!' live"}));
  const AccessibleInfo* list = childWithRole(tree, "list");
  ASSERT_NE(list, nullptr);
  V items;
  for (const auto& item : list->children) items.push_back(outlineOf(item));
  EXPECT_EQ(items, (V{"list item 'ALPHA'", "list item 'BETA'"}));
  number.hide();
  caption.reset(190, 450, "Hurry! Only 10 seconds left!");
  EXPECT_EQ(screenOutline(), (V{"list ''", "label 'Hurry! Only 10 seconds left!' live"}));
}

// Assignment copies a look, not what the shape stands for: the focus ring
// is made by assigning a plain rectangle to the one kept.
TEST_F(Tree, AssignmentKeepsTheRole) {
  Rectangle box = buttonBox(250, 250);
  Text label(250, 250, "Go");
  box = Rectangle(250, 300, 200, 50);
  label.reset(250, 300, "Go");
  EXPECT_EQ(screenOutline(), (V{"push button 'Go'"}));
}

}  // namespace
