// Keeps the ATK objects in line with the tree built from each screen, and
// tells the bus what changed as GTK widgets would: names, descriptions,
// states, text, children coming and going, the focus moving, and the
// clock's changes and the game's messages announced.
#pragma once

#include <atk/atk.h>

#include <string>
#include <vector>

#include "gfx/a11y/tree.h"

namespace canvas::detail::a11y {

class Mirror {
 public:
  explicit Mirror(AtkObject* application) : application_(application) {}
  // Lets go of the objects it made; the application stays its owner's.
  ~Mirror();
  Mirror(const Mirror&) = delete;
  Mirror& operator=(const Mirror&) = delete;

  void update(const Node& frame);
  // Says what the clock shows, if that changed since it last spoke, then
  // the messages, all as one notification: a screen reader speaks one as it
  // appears, and a second at once would cut the first short. Called
  // between the game's steps only: a clock whose number and caption change
  // one after the other is said once, whole.
  void announce(const std::vector<std::string>& messages = {});
  AtkObject* frame() const { return frame_; }

 private:
  void sync(AtkObject* object, const Node& fresh);
  void syncChildren(AtkObject* object, const std::vector<Node>& fresh);
  void moveFocus();
  void dropAnnouncement();

  AtkObject* application_;
  AtkObject* frame_ = nullptr;
  AtkObject* focused_ = nullptr;       // held
  AtkObject* announcement_ = nullptr;  // the frame's last child while it is there
  std::string clockSaid_;
};

}  // namespace canvas::detail::a11y
