// The accessibility tree as lines of text, one a node, for comparing whole
// screens at a glance: role, 'name', then what is set of text, states and
// place.
#pragma once

#include <string>
#include <vector>

#include "gfx/testing.h"

inline std::string outlineOf(const canvas::testing::AccessibleInfo& node) {
  std::string line = node.role + " '" + node.name + "'";
  if (!node.text.empty()) line += " text '" + node.text + "'";
  if (node.focused) line += " focused";
  if (node.selected) line += " selected";
  if (node.live) line += " live";
  return line;
}

// The frame's children, in the order a screen reader reads them.
inline std::vector<std::string> screenOutline() {
  std::vector<std::string> lines;
  for (const auto& child : canvas::testing::accessibleTree().children)
    lines.push_back(outlineOf(child));
  return lines;
}

inline const canvas::testing::AccessibleInfo* childWithRole(
    const canvas::testing::AccessibleInfo& parent, const std::string& role) {
  for (const auto& child : parent.children) {
    if (child.role == role) return &child;
  }
  return nullptr;
}
