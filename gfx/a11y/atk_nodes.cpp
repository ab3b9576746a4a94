/*
 * Supplies the GObject types that stand for the screen on the accessibility bus, and the factories
 * that make them. A base type carries the state and the tree functions, its subtypes each add an
 * ATK interface, and a separate application type holds the frame at the top. A node's role picks
 * its type and its ATK role when it is made; later queries are answered from the NodeState hanging
 * off the instance. The scale, click handler and screen origin are process-wide: access.cpp sets
 * them, and the interface functions read them to place boxes and to click.
 */
#include "gfx/a11y/atk_nodes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "gfx/a11y/atk_types.h"

namespace canvas::detail::a11y {
namespace {

// Device pixels per window unit, 1 until syncTree sets it. At 1.5, a box at x 10 is reported at x
// 15.
double unitScaleNow = 1;
// Takes window units, not device pixels. While it is empty, doAction answers FALSE for a button
// that is no window control.
std::function<void(double, double)> clickAt;
std::function<std::optional<Point>()> screenOriginNow;

}  // namespace
}  // namespace canvas::detail::a11y

using canvas::detail::a11y::Box;
using canvas::detail::a11y::Node;
using canvas::detail::a11y::NodeRole;
using canvas::detail::a11y::NodeState;

// GObject types in the C way, as ATK expects them; each instance owns its
// NodeState.
extern "C" {

// GObject casts between a type and its parent by address, so the parent has to be the first member
// here and in the structs below.
struct LetrivoNodeClass {
  AtkObjectClass parent;
};

// The frame is borrowed: setApplicationFrame takes no reference and nothing here drops one, so
// whoever owns the frame must keep it alive while it is set.
struct LetrivoApp {
  AtkObject parent;
  AtkObject* frame;
};
struct LetrivoAppClass {
  AtkObjectClass parent;
};

// These shims give GObject functions of C linkage to call when it sets up a class; the tables are
// filled in atk_interfaces.cpp.
static void letrivo_component_iface_init(AtkComponentIface* iface) {
  canvas::detail::a11y::initComponent(iface);
}
static void letrivo_text_iface_init(AtkTextIface* iface) { canvas::detail::a11y::initText(iface); }
static void letrivo_action_iface_init(AtkActionIface* iface) {
  canvas::detail::a11y::initAction(iface);
}
static void letrivo_table_iface_init(AtkTableIface* iface) {
  canvas::detail::a11y::initTable(iface);
}
static void letrivo_cell_iface_init(AtkTableCellIface* iface) {
  canvas::detail::a11y::initTableCell(iface);
}
// Nothing to fill in, but the interface must be there: it defines the "activate" signal that
// syncTree emits on the frame.
static void letrivo_window_iface_init(AtkWindowIface*) {}

// Component sits on the base type, so the subtypes inherit it. The macro also declares the init
// functions defined further down, and letrivo_node_parent_class, through which they chain up.
G_DEFINE_TYPE_WITH_CODE(LetrivoNode, letrivo_node, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, letrivo_component_iface_init))

// The kinds of node, each a LetrivoNode with the interfaces it needs.
struct LetrivoFrame {
  LetrivoNode parent;
};
struct LetrivoFrameClass {
  LetrivoNodeClass parent;
};
// Empty on purpose, as for the other subtypes: GObject starts a class as a copy of its parent's,
// and runs letrivo_node_init first on each instance, so functions and state are already in place.
static void letrivo_frame_class_init(LetrivoFrameClass*) {}
static void letrivo_frame_init(LetrivoFrame*) {}
G_DEFINE_TYPE_WITH_CODE(LetrivoFrame, letrivo_frame, letrivo_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, letrivo_window_iface_init))

struct LetrivoTextNode {
  LetrivoNode parent;
};
struct LetrivoTextNodeClass {
  LetrivoNodeClass parent;
};
static void letrivo_text_node_class_init(LetrivoTextNodeClass*) {}
static void letrivo_text_node_init(LetrivoTextNode*) {}
G_DEFINE_TYPE_WITH_CODE(LetrivoTextNode, letrivo_text_node, letrivo_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, letrivo_text_iface_init))

struct LetrivoButton {
  LetrivoNode parent;
};
struct LetrivoButtonClass {
  LetrivoNodeClass parent;
};
static void letrivo_button_class_init(LetrivoButtonClass*) {}
static void letrivo_button_init(LetrivoButton*) {}
G_DEFINE_TYPE_WITH_CODE(LetrivoButton, letrivo_button, letrivo_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, letrivo_action_iface_init))

struct LetrivoTable {
  LetrivoNode parent;
};
struct LetrivoTableClass {
  LetrivoNodeClass parent;
};
static void letrivo_table_class_init(LetrivoTableClass*) {}
static void letrivo_table_init(LetrivoTable*) {}
G_DEFINE_TYPE_WITH_CODE(LetrivoTable, letrivo_table, letrivo_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, letrivo_table_iface_init))

struct LetrivoCell {
  LetrivoNode parent;
};
struct LetrivoCellClass {
  LetrivoNodeClass parent;
};
static void letrivo_cell_class_init(LetrivoCellClass*) {}
static void letrivo_cell_init(LetrivoCell*) {}
// A cell offers no text: its name says its letter, its state and place,
// and changes as it is picked, and Orca 48 says a cell's text where there
// is one, as it read it up to two seconds before.
G_DEFINE_TYPE_WITH_CODE(LetrivoCell, letrivo_cell, letrivo_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE_CELL, letrivo_cell_iface_init))

G_DEFINE_TYPE(LetrivoApp, letrivo_app, ATK_TYPE_OBJECT)

}  // extern "C"

namespace {

using canvas::detail::a11y::node;
using canvas::detail::a11y::state;

gint nodeChildCount(AtkObject* object) { return static_cast<gint>(state(object).children.size()); }

// The caller gets a reference of its own and must release it; an index out of range gives null.
AtkObject* nodeChild(AtkObject* object, gint i) {
  auto& children = state(object).children;
  if (i < 0 || i >= static_cast<gint>(children.size())) return nullptr;
  return ATK_OBJECT(g_object_ref(children[i]));
}

// Looks the object up among its parent's children: the third of three gives 2. A node that still
// names a parent whose list no longer holds it gives -1.
gint nodeIndexInParent(AtkObject* object) {
  AtkObject* parent = atk_object_get_parent(object);
  if (!parent) return -1;
  if (!canvas::detail::a11y::isAtkNode(parent)) return 0;  // the frame, the application's one
  auto& siblings = state(parent).children;
  auto at = std::find(siblings.begin(), siblings.end(), object);
  return at == siblings.end() ? -1 : static_cast<gint>(at - siblings.begin());
}

// Adds what follows from the role alone; focus and selection come from the node, in nodeStates.
// Roles such as Label and Clock add nothing.
void addRoleStates(AtkStateSet* set, const Node& n) {
  switch (n.role) {
    case NodeRole::Frame:
      atk_state_set_add_state(set, ATK_STATE_ACTIVE);
      atk_state_set_add_state(set, ATK_STATE_RESIZABLE);
      break;
    case NodeRole::PushButton:
      atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
      break;
    case NodeRole::Entry:
      atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
      atk_state_set_add_state(set, ATK_STATE_EDITABLE);
      atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
      break;
    case NodeRole::Table:
      // Its cells are objects of their own, kept while the board is up and
      // told of as they come and go: it does not manage its descendants.
      atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
      break;
    case NodeRole::List:
    case NodeRole::ListItem:
      // The words take the focus between the grid and Submit Solution.
      atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
      break;
    case NodeRole::Passage:
      atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
      atk_state_set_add_state(set, ATK_STATE_MULTI_LINE);
      atk_state_set_add_state(set, ATK_STATE_READ_ONLY);
      break;
    case NodeRole::Cell:
      atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
      // Not transient: each cell stays the same object while the board is up,
      // and the bridge would lease a transient one to the bus with a timer.
      atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
      break;
    default:
      break;
  }
}

AtkStateSet* nodeStates(AtkObject* object) {
  // AtkObject makes the set, and the caller owns it.
  AtkStateSet* set = ATK_OBJECT_CLASS(letrivo_node_parent_class)->ref_state_set(object);
  const NodeState& s = state(object);
  // Returns early, so that an object gone from the screen does not go on claiming to be showing or
  // focused from its last Node.
  if (s.defunct) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  for (AtkStateType always :
       {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE})
    atk_state_set_add_state(set, always);
  addRoleStates(set, s.node);
  if (s.node.focused) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  if (s.node.selected) atk_state_set_add_state(set, ATK_STATE_SELECTED);
  return set;
}

// Everything is allocated by GLib because the receiver frees the set with GLib's functions.
// Appending to a null set makes a new head, so the result must be assigned back.
AtkAttributeSet* withAttribute(AtkAttributeSet* set, const char* name, const char* value) {
  auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
  attribute->name = g_strdup(name);
  attribute->value = g_strdup(value);
  return g_slist_append(set, attribute);
}

// The clock speaks up as it changes, politely: the names live regions have.
AtkAttributeSet* nodeAttributes(AtkObject* object) {
  AtkAttributeSet* set = nullptr;
  NodeRole role = node(object).role;
  if (role == NodeRole::Clock || role == NodeRole::Announcement) {
    set = withAttribute(set, "live", "polite");
    set = withAttribute(set, "container-live", "polite");
    set = withAttribute(set, "atomic", "true");
    set = withAttribute(set, "container-atomic", "true");
  }
  return set;
}

gint appChildCount(AtkObject* object) {
  return reinterpret_cast<LetrivoApp*>(object)->frame ? 1 : 0;
}
AtkObject* appChild(AtkObject* object, gint i) {
  AtkObject* frame = reinterpret_cast<LetrivoApp*>(object)->frame;
  return i == 0 && frame ? ATK_OBJECT(g_object_ref(frame)) : nullptr;
}

}  // namespace

extern "C" {
// GObject allocates the instance as raw memory and runs no C++ constructors, so the state is a
// separate object, made here and deleted in finalize.
static void letrivo_node_init(LetrivoNode* self) { self->state = new NodeState; }

// The children list holds a reference to each child, released here before the list itself goes.
// Chaining up comes last, since it tears down the AtkObject underneath.
static void letrivo_node_finalize(GObject* object) {
  NodeState* s = reinterpret_cast<LetrivoNode*>(object)->state;
  for (AtkObject* child : s->children) g_object_unref(child);
  delete s;
  G_OBJECT_CLASS(letrivo_node_parent_class)->finalize(object);
}

// Name, role and parent are left to AtkObject, which is why makeAtkNode stores them through ATK's
// setters.
static void letrivo_node_class_init(LetrivoNodeClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = letrivo_node_finalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_n_children = nodeChildCount;
  atk->ref_child = nodeChild;
  atk->get_index_in_parent = nodeIndexInParent;
  atk->ref_state_set = nodeStates;
  atk->get_attributes = nodeAttributes;
}

static void letrivo_app_init(LetrivoApp* self) { self->frame = nullptr; }
static void letrivo_app_class_init(LetrivoAppClass* klass) {
  ATK_OBJECT_CLASS(klass)->get_n_children = appChildCount;
  ATK_OBJECT_CLASS(klass)->ref_child = appChild;
}
}  // extern "C"

namespace canvas::detail::a11y {
namespace {

// An object's type, and with it its interfaces, is fixed at creation, so a node that changes to a
// role of another type needs a new object. List and Announcement get the plain node, with
// Component alone.
GType typeFor(NodeRole role) {
  switch (role) {
    case NodeRole::Frame:
      return letrivo_frame_get_type();
    case NodeRole::PushButton:
      return letrivo_button_get_type();
    case NodeRole::Label:
    case NodeRole::Entry:
    case NodeRole::Clock:
    case NodeRole::ListItem:
    case NodeRole::Passage:
      return letrivo_text_node_get_type();
    case NodeRole::Table:
      return letrivo_table_get_type();
    case NodeRole::Cell:
      return letrivo_cell_get_type();
    default:
      return letrivo_node_get_type();
  }
}

// Entry and Passage share the text role and differ by their states, editable and single-line
// against read-only and multi-line. Clock is a label that its live attributes set apart.
AtkRole atkRole(NodeRole role) {
  switch (role) {
    case NodeRole::Frame:
      return ATK_ROLE_FRAME;
    case NodeRole::PushButton:
      return ATK_ROLE_PUSH_BUTTON;
    case NodeRole::Label:
    case NodeRole::Clock:
      return ATK_ROLE_LABEL;
    case NodeRole::Entry:
    case NodeRole::Passage:
      return ATK_ROLE_TEXT;
    case NodeRole::Table:
      // A panel with a table's interface, not a table: Orca reads a GUI
      // table's whole row, cell by cell, as the focus goes up or down, and
      // the board's 15 letters each time hide the one under the cursor.
      // The cells say their own places.
      return ATK_ROLE_PANEL;
    case NodeRole::Cell:
      return ATK_ROLE_TABLE_CELL;
    case NodeRole::List:
      return ATK_ROLE_LIST;
    case NodeRole::ListItem:
      return ATK_ROLE_LIST_ITEM;
    case NodeRole::Announcement:
      return ATK_ROLE_NOTIFICATION;
  }
  return ATK_ROLE_UNKNOWN;
}

}  // namespace

// Returns a reference the caller owns. The parent is named but its children list is not touched:
// until the caller adds the object there, nodeIndexInParent gives -1.
AtkObject* makeAtkNode(const Node& n, AtkObject* parent) {
  auto* object = ATK_OBJECT(g_object_new(typeFor(n.role), nullptr));
  NodeState& s = stateOf(object);
  s.node = n;
  // Child nodes become objects in NodeState's own list, so a copy of the subtree here would only
  // go stale.
  s.node.children.clear();
  atk_object_set_role(object, atkRole(n.role));
  atk_object_set_name(object, n.name.c_str());
  atk_object_set_parent(object, parent);
  return object;
}

// Writing through this reference emits no ATK signal; telling the bus of a change is up to the
// writer.
NodeState& stateOf(AtkObject* object) { return state(object); }

// True for the subtypes too, but not for the application, which derives straight from AtkObject;
// nodeIndexInParent relies on that to recognise the frame.
bool isAtkNode(AtkObject* object) {
  return G_TYPE_CHECK_INSTANCE_TYPE(object, letrivo_node_get_type());
}

AtkObject* makeAtkApplication(const char* name) {
  auto* application = ATK_OBJECT(g_object_new(letrivo_app_get_type(), nullptr));
  atk_object_set_role(application, ATK_ROLE_APPLICATION);
  atk_object_set_name(application, name);
  return application;
}

// The cast is unchecked, so the object must come from makeAtkApplication. A null frame leaves the
// application with no children.
void setApplicationFrame(AtkObject* application, AtkObject* frame) {
  reinterpret_cast<LetrivoApp*>(application)->frame = frame;
}

// syncTree calls this before it updates the mirror, so extents asked for during the update already
// use the new scale.
void setUnitScale(double scale) { unitScaleNow = scale; }
void setClickHandler(std::function<void(double, double)> click) { clickAt = std::move(click); }
double unitScale() { return unitScaleNow; }
void setScreenOrigin(std::function<std::optional<Point>()> origin) {
  screenOriginNow = std::move(origin);
}
// Asked afresh on each call, so a moved window is followed. With origin x 100 and scale 2, a box
// at x 10 is at 120 on the screen; with no origin known, screen and window coordinates coincide.
Point screenOrigin() {
  std::optional<Point> origin = screenOriginNow ? screenOriginNow() : std::nullopt;
  return origin ? *origin : Point{0, 0};
}
// May be an empty function, which the caller must test before calling.
const std::function<void(double, double)>& clickHandler() { return clickAt; }

}  // namespace canvas::detail::a11y
