// The ATK objects the kit puts on the bus, kept in line with the screens'
// trees, and the signals that tell a screen reader of each change: the
// bridge sends these on as AT-SPI events.
#include "gfx/a11y/mirror.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/a11y/atk_nodes.h"

using namespace canvas::detail::a11y;

namespace {

Node node(NodeRole role, std::uint64_t key, std::string name, std::vector<Node> children = {}) {
  Node n;
  n.role = role;
  n.key = key;
  n.name = std::move(name);
  n.children = std::move(children);
  return n;
}

Node frameOf(std::vector<Node> children) {
  return node(NodeRole::Frame, kFrameKey, "Letrivo", std::move(children));
}

Node focused(Node n) {
  n.focused = true;
  return n;
}

// What the objects said, one line a signal.
struct Heard {
  std::vector<std::string> lines;
  void watch(AtkObject* object) {
    g_signal_connect(object, "children-changed",
                     G_CALLBACK(+[](AtkObject*, guint index, AtkObject* child, Heard* heard) {
                       heard->lines.push_back("child " + std::to_string(index) + " '" +
                                              atk_object_get_name(child) + "'");
                     }),
                     this);
    g_signal_connect(
        object, "state-change",
        G_CALLBACK(+[](AtkObject* source, const gchar* state, gboolean on, Heard* heard) {
          heard->lines.push_back(std::string(state) + (on ? " on '" : " off '") +
                                 atk_object_get_name(source) + "'");
        }),
        this);
  }
};

std::vector<std::string> childNames(AtkObject* object) {
  std::vector<std::string> names;
  for (int i = 0; i < atk_object_get_n_accessible_children(object); ++i) {
    AtkObject* child = atk_object_ref_accessible_child(object, i);
    names.push_back(atk_object_get_name(child));
    g_object_unref(child);
  }
  return names;
}

bool defunct(AtkObject* object) {
  AtkStateSet* states = atk_object_ref_state_set(object);
  bool gone = atk_state_set_contains_state(states, ATK_STATE_DEFUNCT);
  g_object_unref(states);
  return gone;
}

// An object given up as the test ends, after the mirror that uses it.
struct Owned {
  AtkObject* object;
  ~Owned() { g_object_unref(object); }
};

class MirrorTest : public ::testing::Test {
 protected:
  Owned app{makeAtkApplication("Letrivo")};
  AtkObject* application = app.object;
  Mirror mirror{application};
  Heard heard;
};

TEST_F(MirrorTest, ANewScreenReplacesTheOldOnesObjectsAndSaysSo) {
  mirror.update(frameOf(
      {node(NodeRole::PushButton, 1, "Start Game"), node(NodeRole::PushButton, 2, "Exit Game")}));
  AtkObject* frame = mirror.frame();
  EXPECT_EQ(atk_object_get_n_accessible_children(application), 1);
  EXPECT_EQ(atk_object_get_role(frame), ATK_ROLE_FRAME);
  AtkObject* start = atk_object_ref_accessible_child(frame, 0);
  heard.watch(frame);
  heard.watch(start);

  mirror.update(frameOf({node(NodeRole::Label, 3, "Choose level:")}));
  EXPECT_EQ(childNames(frame), std::vector<std::string>{"Choose level:"});
  EXPECT_TRUE(defunct(start));
  // The removals from the last, each at the index the bus knew it by.
  EXPECT_EQ(heard.lines,
            (std::vector<std::string>{"child 1 'Exit Game'", "child 0 'Start Game'",
                                      "defunct on 'Start Game'", "child 0 'Choose level:'"}));
  g_object_unref(start);
}

TEST_F(MirrorTest, WhatStaysKeepsItsObjectAndTheFocusMovesBetweenThem) {
  Node one = node(NodeRole::PushButton, 1, "Easy"), two = node(NodeRole::PushButton, 2, "Medium");
  mirror.update(frameOf({focused(one), two}));
  AtkObject* first = atk_object_ref_accessible_child(mirror.frame(), 0);
  AtkObject* second = atk_object_ref_accessible_child(mirror.frame(), 1);
  heard.watch(first);
  heard.watch(second);
  mirror.update(frameOf({one, focused(two)}));
  AtkObject* now = atk_object_ref_accessible_child(mirror.frame(), 1);
  EXPECT_EQ(now, second);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"focused off 'Easy'", "focused on 'Medium'"}));
  for (AtkObject* o : {first, second, now}) g_object_unref(o);
}

TEST_F(MirrorTest, TheCursorsCellIsTheTablesActiveDescendant) {
  auto board = [](int at) {
    std::vector<Node> cells;
    for (int c = 0; c < 3; ++c) {
      Node cell = node(NodeRole::Cell, 10 + c, std::string(1, static_cast<char>('A' + c)));
      cell.row = 0;
      cell.column = c;
      cell.focused = c == at;
      cells.push_back(cell);
    }
    return frameOf({node(NodeRole::Table, kTableKey, "", cells)});
  };
  mirror.update(board(0));
  AtkObject* table = atk_object_ref_accessible_child(mirror.frame(), 0);
  std::vector<std::string> descendants;
  g_signal_connect(table, "active-descendant-changed",
                   G_CALLBACK(+[](AtkObject*, AtkObject* cell, std::vector<std::string>* seen) {
                     seen->push_back(atk_object_get_name(cell));
                   }),
                   &descendants);
  mirror.update(board(2));
  EXPECT_EQ(descendants, std::vector<std::string>{"C"});
  EXPECT_EQ(atk_table_get_n_columns(ATK_TABLE(table)), 3);
  AtkObject* corner = atk_table_ref_at(ATK_TABLE(table), 0, 2);
  EXPECT_STREQ(atk_object_get_name(corner), "C");
  g_object_unref(corner);
  g_object_unref(table);
}

TEST_F(MirrorTest, AnEntrysTextChangesByCharactersNotBytes) {
  auto entry = [](std::string text) {
    Node field = node(NodeRole::Entry, 5, "Enter your name:");
    field.text = std::move(text);
    return frameOf({field});
  };
  mirror.update(entry("Zo"));
  AtkObject* field = atk_object_ref_accessible_child(mirror.frame(), 0);
  std::vector<std::string> changes;
  for (const char* signal : {"text-insert", "text-remove"}) {
    g_signal_connect_data(
        field, signal,
        G_CALLBACK(+[](AtkObject*, gint at, gint length, const gchar* text, gpointer seen) {
          static_cast<std::vector<std::string>*>(seen)->push_back(
              std::to_string(at) + "+" + std::to_string(length) + " '" + text + "'");
        }),
        &changes, nullptr, G_CONNECT_DEFAULT);
  }
  mirror.update(entry("Zoë"));
  mirror.update(entry("Zoëy"));
  mirror.update(entry("Zo"));
  EXPECT_EQ(changes, (std::vector<std::string>{"2+1 'ë'", "3+1 'y'", "2+2 'ëy'"}));
  gchar* text = atk_text_get_text(ATK_TEXT(field), 0, -1);
  EXPECT_STREQ(text, "Zo");
  g_free(text);
  g_object_unref(field);
}

TEST_F(MirrorTest, TheClockIsAnnouncedOnceAChangeIsWholeAndTheNoteGoesWithIt) {
  auto clockScreen = [](std::string says) {
    return frameOf({node(NodeRole::Clock, kClockKey, std::move(says))});
  };
  mirror.update(clockScreen("120 seconds left!"));
  EXPECT_EQ(childNames(mirror.frame()), std::vector<std::string>{"120 seconds left!"});
  heard.watch(mirror.frame());
  mirror.announce();
  mirror.announce();  // nothing new to say
  ASSERT_EQ(childNames(mirror.frame()),
            (std::vector<std::string>{"120 seconds left!", "120 seconds left!"}));
  AtkObject* note = atk_object_ref_accessible_child(mirror.frame(), 1);
  EXPECT_EQ(atk_object_get_role(note), ATK_ROLE_NOTIFICATION);
  mirror.update(clockScreen("Hurry! Only 10 seconds left!"));
  mirror.announce();
  mirror.update(frameOf({}));
  EXPECT_TRUE(childNames(mirror.frame()).empty());
  EXPECT_TRUE(defunct(note));
  EXPECT_EQ(heard.lines,
            (std::vector<std::string>{"child 1 '120 seconds left!'", "child 1 '120 seconds left!'",
                                      "child 1 'Hurry! Only 10 seconds left!'",
                                      "child 0 'Hurry! Only 10 seconds left!'",
                                      "child 0 'Hurry! Only 10 seconds left!'"}));
  g_object_unref(note);
}

// The game's messages follow what the clock says in one notification, so
// that neither cuts the other short; a screen without a clock keeps its note
// until something new is said.
TEST_F(MirrorTest, MessagesAreSaidAfterTheClocksChangeInOneNote) {
  mirror.update(frameOf({node(NodeRole::Clock, kClockKey, "120 seconds left!")}));
  mirror.announce({"Find these words: CAT, DOG.", "Keys: 1 reads the row."});
  EXPECT_EQ(childNames(mirror.frame()),
            (std::vector<std::string>{
                "120 seconds left!",
                "120 seconds left! Find these words: CAT, DOG. Keys: 1 reads the row."}));
  mirror.announce({"B picked"});  // the clock has nothing new
  EXPECT_EQ(childNames(mirror.frame()).back(), "B picked");
  mirror.update(frameOf({node(NodeRole::Label, 7, "Choose level:")}));
  mirror.announce({"Choose level:"});
  mirror.update(frameOf({node(NodeRole::Label, 7, "Choose level:")}));
  mirror.announce();
  EXPECT_EQ(childNames(mirror.frame()),
            (std::vector<std::string>{"Choose level:", "Choose level:"}));
}

std::vector<std::string> labelsOf(AtkObject* object) {
  std::vector<std::string> names;
  AtkRelationSet* relations = atk_object_ref_relation_set(object);
  AtkRelation* labelled =
      atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABELLED_BY);
  GPtrArray* targets = labelled ? atk_relation_get_target(labelled) : nullptr;
  for (guint i = 0; targets && i < targets->len; ++i)
    names.push_back(atk_object_get_name(ATK_OBJECT(g_ptr_array_index(targets, i))));
  g_object_unref(relations);
  return names;
}

// The chooser's buttons come first and are told of their caption after.
// A reader is told of no change of a caption, and Orca 48 keeps what it
// read of each object's relations: a button whose caption comes or goes is
// a new object, read afresh, even one held, as the bridge holds what a
// screen reader has read.
TEST_F(MirrorTest, AButtonWhoseCaptionComesOrGoesIsANewObject) {
  Node caption = node(NodeRole::Label, 1, "Choose level:");
  Node easy = node(NodeRole::PushButton, 2, "Easy");
  mirror.update(frameOf({caption, easy}));
  AtkObject* unlabelled = atk_object_ref_accessible_child(mirror.frame(), 1);
  EXPECT_TRUE(labelsOf(unlabelled).empty());
  easy.labelledBy = 1;
  mirror.update(frameOf({caption, easy}));
  AtkObject* labelled = atk_object_ref_accessible_child(mirror.frame(), 1);
  EXPECT_NE(labelled, unlabelled);
  EXPECT_EQ(labelsOf(labelled), std::vector<std::string>{"Choose level:"});
  mirror.update(frameOf({caption, easy}));
  AtkObject* again = atk_object_ref_accessible_child(mirror.frame(), 1);
  EXPECT_EQ(again, labelled);  // kept while its caption stays
  EXPECT_EQ(labelsOf(again), std::vector<std::string>{"Choose level:"});  // once
  // The next screen has the button's key, and its caption is gone.
  AtkObject* held = atk_object_ref_accessible_child(mirror.frame(), 0);
  Node howTo = node(NodeRole::PushButton, 2, "How to play");
  mirror.update(frameOf({node(NodeRole::PushButton, 3, "Start Game"), howTo}));
  AtkObject* next = atk_object_ref_accessible_child(mirror.frame(), 1);
  EXPECT_TRUE(labelsOf(next).empty());
  for (AtkObject* object : {unlabelled, labelled, again, held, next}) g_object_unref(object);
}

// What the keyboard focus can rest on says so: a screen reader lists only
// focusable objects among the places Tab goes.
TEST_F(MirrorTest, WhatTheFocusCanReachIsFocusable) {
  const std::vector<std::pair<NodeRole, bool>> roles = {
      {NodeRole::PushButton, true}, {NodeRole::Entry, true},    {NodeRole::Cell, true},
      {NodeRole::List, true},       {NodeRole::ListItem, true}, {NodeRole::Label, false},
      {NodeRole::Clock, false}};
  for (const auto& [role, focusable] : roles) {
    AtkObject* object = makeAtkNode(node(role, 1, "x"), application);
    AtkStateSet* states = atk_object_ref_state_set(object);
    EXPECT_EQ(atk_state_set_contains_state(states, ATK_STATE_FOCUSABLE), focusable)
        << atk_role_get_name(atk_object_get_role(object));
    g_object_unref(states);
    g_object_unref(object);
  }
}

}  // namespace
