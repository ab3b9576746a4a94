// What the mirror's ATK objects are made of, shared by the file that
// defines their GObject types and the one that implements their interfaces.
#pragma once

#include <atk/atk.h>

#include <functional>

#include "gfx/a11y/atk_nodes.h"

extern "C" {
struct LetrivoNode {
  AtkObject parent;
  canvas::detail::a11y::NodeState* state;
};
}

namespace canvas::detail::a11y {

inline NodeState& state(gpointer object) { return *reinterpret_cast<LetrivoNode*>(object)->state; }
inline const Node& node(gpointer object) { return state(object).node; }

double unitScale();
// Where the window's picture is on the screen; its top left where not known.
Point screenOrigin();
const std::function<void(double, double)>& clickHandler();

void initComponent(AtkComponentIface* iface);
void initText(AtkTextIface* iface);
void initAction(AtkActionIface* iface);
void initTable(AtkTableIface* iface);
void initTableCell(AtkTableCellIface* iface);

}  // namespace canvas::detail::a11y
