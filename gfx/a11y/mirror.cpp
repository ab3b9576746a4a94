#include "gfx/a11y/mirror.h"

#include <string_view>
#include <unordered_map>

#include "gfx/a11y/atk_nodes.h"

namespace canvas::detail::a11y {
namespace {

gint characters(const std::string& text) {
  return static_cast<gint>(g_utf8_strlen(text.c_str(), -1));
}

// The part that differs, as a removal and an insertion, so that a screen
// reader echoes the letter typed or erased.
void tellTextChange(AtkObject* object, const std::string& before, const std::string& after) {
  std::size_t same = 0;
  while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
  while (same > 0 && (static_cast<unsigned char>(before[same]) & 0xC0) == 0x80) --same;
  gint at = characters(before.substr(0, same));
  std::string removed = before.substr(same), inserted = after.substr(same);
  if (!removed.empty())
    g_signal_emit_by_name(object, "text-remove", at, characters(removed), removed.c_str());
  if (!inserted.empty())
    g_signal_emit_by_name(object, "text-insert", at, characters(inserted), inserted.c_str());
  if (stateOf(object).node.role == NodeRole::Entry)
    g_signal_emit_by_name(object, "text-caret-moved", characters(after));
}

bool hasText(NodeRole role) {
  return role == NodeRole::Label || role == NodeRole::Entry || role == NodeRole::Clock ||
         role == NodeRole::ListItem;
}

const std::string& textOf(const Node& node) {
  return node.role == NodeRole::Entry ? node.text : node.name;
}

void markDefunct(AtkObject* object) {
  NodeState& s = stateOf(object);
  for (AtkObject* child : s.children) markDefunct(child);
  s.defunct = true;
}

// Only the object that went is said to: its children went with it, and a
// board's 225 cells need not each be told.
void makeDefunct(AtkObject* object) {
  markDefunct(object);
  atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}

AtkObject* findFocused(AtkObject* object) {
  NodeState& s = stateOf(object);
  if (s.node.focused) return object;
  for (AtkObject* child : s.children) {
    if (AtkObject* found = findFocused(child)) return found;
  }
  return nullptr;
}

// A button says its label with its name, as a GTK button labelled by a
// caption beside it does, whatever screen the focus came from. Only a new
// object takes one: one whose caption changes comes anew.
void label(AtkObject* object, const std::vector<AtkObject*>& siblings) {
  std::uint64_t caption = stateOf(object).node.labelledBy;
  for (AtkObject* sibling : siblings) {
    if (caption != 0 && stateOf(sibling).node.key == caption)
      atk_object_add_relationship(object, ATK_RELATION_LABELLED_BY, sibling);
  }
}

// Each child holds its parent, as ATK has it, and each parent its
// children: the tree is let go of from the leaves up, or it holds itself.
void unparent(AtkObject* object) {
  for (AtkObject* child : stateOf(object).children) {
    unparent(child);
    atk_object_set_parent(child, nullptr);
  }
}

}  // namespace

Mirror::~Mirror() {
  if (focused_) g_object_unref(focused_);
  if (!frame_) return;
  setApplicationFrame(application_, nullptr);
  unparent(frame_);
  g_object_unref(frame_);
}

void Mirror::update(const Node& frame) {
  if (!frame_) {
    frame_ = makeAtkNode(frame, application_);
    setApplicationFrame(application_, frame_);
  }
  sync(frame_, frame);
  moveFocus();
  // A clock that went takes what it said with it at once.
  bool clockShown = false;
  for (const Node& child : frame.children) clockShown |= child.role == NodeRole::Clock;
  if (!clockShown) announce();
}

void Mirror::sync(AtkObject* object, const Node& fresh) {
  NodeState& s = stateOf(object);
  Node before = std::move(s.node);
  s.node = fresh;
  s.node.children.clear();
  if (before.name != fresh.name) atk_object_set_name(object, fresh.name.c_str());
  if (hasText(fresh.role) && textOf(before) != textOf(fresh))
    tellTextChange(object, textOf(before), textOf(fresh));
  if (before.selected != fresh.selected)
    atk_object_notify_state_change(object, ATK_STATE_SELECTED, fresh.selected);
  syncChildren(object, fresh.children);
}

// A child stays the same object while it stands for the same thing; what
// the new screen lacks goes, and what it adds comes, each said to the bus.
void Mirror::syncChildren(AtkObject* object, const std::vector<Node>& fresh) {
  NodeState& s = stateOf(object);
  bool announcing = object == frame_ && announcement_;
  if (announcing) s.children.pop_back();
  std::vector<AtkObject*> old = std::move(s.children);
  std::unordered_map<std::uint64_t, std::size_t> oldAt;
  for (std::size_t i = 0; i < old.size(); ++i) oldAt[stateOf(old[i]).node.key] = i;

  std::vector<AtkObject*> kept(fresh.size(), nullptr);
  std::vector<bool> stays(old.size(), false);
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    auto found = oldAt.find(fresh[i].key);
    if (found == oldAt.end() || stays[found->second]) continue;
    const Node& was = stateOf(old[found->second]).node;
    // A caption is no property a reader is told of when it changes: Orca 48
    // keeps what it read of an object's relations. An object whose caption
    // changed comes as a new one, read afresh.
    if (was.role != fresh[i].role || was.labelledBy != fresh[i].labelledBy) continue;
    stays[found->second] = true;
    kept[i] = old[found->second];
  }
  // Removed from the last, so that each index is the one the bus knows.
  s.children = std::move(old);
  for (std::size_t i = s.children.size(); i-- > 0;) {
    if (stays[i]) continue;
    AtkObject* gone = s.children[i];
    g_signal_emit_by_name(object, "children-changed::remove", static_cast<guint>(i), gone);
    s.children.erase(s.children.begin() + static_cast<std::ptrdiff_t>(i));
    makeDefunct(gone);
    g_object_unref(gone);
  }
  s.children.clear();
  std::vector<std::size_t> added;
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    if (!kept[i]) {
      kept[i] = makeAtkNode(fresh[i], object);
      added.push_back(i);
    }
    s.children.push_back(kept[i]);
  }
  for (std::size_t i = 0; i < fresh.size(); ++i) sync(kept[i], fresh[i]);
  for (std::size_t i : added) label(kept[i], kept);
  if (announcing) s.children.push_back(announcement_);
  for (std::size_t i : added)
    g_signal_emit_by_name(object, "children-changed::add", static_cast<guint>(i), kept[i]);
}

void Mirror::moveFocus() {
  AtkObject* now = findFocused(frame_);
  if (now == focused_) return;
  if (focused_) {
    if (!stateOf(focused_).defunct)
      atk_object_notify_state_change(focused_, ATK_STATE_FOCUSED, FALSE);
    g_object_unref(focused_);
  }
  focused_ = now ? ATK_OBJECT(g_object_ref(now)) : nullptr;
  if (!now) return;
  atk_object_notify_state_change(now, ATK_STATE_FOCUSED, TRUE);
  AtkObject* parent = atk_object_get_parent(now);
  if (parent && isAtkNode(parent) && stateOf(parent).node.role == NodeRole::Table)
    g_signal_emit_by_name(parent, "active-descendant-changed", now);
}

void Mirror::dropAnnouncement() {
  if (!announcement_) return;
  NodeState& s = stateOf(frame_);
  g_signal_emit_by_name(frame_, "children-changed::remove",
                        static_cast<guint>(s.children.size() - 1), announcement_);
  s.children.pop_back();
  makeDefunct(announcement_);
  g_object_unref(announcement_);
  announcement_ = nullptr;
}

// What the clock shows now is said once, and each message once.
void Mirror::announce(const std::vector<std::string>& messages) {
  if (!frame_) return;
  const Node* clock = nullptr;
  for (AtkObject* child : stateOf(frame_).children) {
    if (child != announcement_ && stateOf(child).node.role == NodeRole::Clock)
      clock = &stateOf(child).node;
  }
  std::string shows = clock ? clock->name : "";
  // A clock gone takes what was said with it.
  bool clockWent = shows.empty() && !clockSaid_.empty();
  std::string says = shows == clockSaid_ ? "" : shows;
  clockSaid_ = shows;
  for (const std::string& message : messages) {
    if (message.empty()) continue;
    // Each part is a sentence of its own, even where it ends without a stop.
    bool stopped =
        says.empty() || std::string_view(".!?:").find(says.back()) != std::string_view::npos;
    says += (says.empty() ? "" : stopped ? " " : ". ") + message;
  }
  if (says.empty()) {
    if (clockWent) dropAnnouncement();
    return;
  }
  dropAnnouncement();
  Node note;
  note.role = NodeRole::Announcement;
  note.name = says;
  if (clock) note.box = clock->box;
  announcement_ = makeAtkNode(note, frame_);
  NodeState& s = stateOf(frame_);
  s.children.push_back(announcement_);
  g_signal_emit_by_name(frame_, "children-changed::add", static_cast<guint>(s.children.size() - 1),
                        announcement_);
  atk_object_notify_state_change(announcement_, ATK_STATE_SHOWING, TRUE);
}

}  // namespace canvas::detail::a11y
