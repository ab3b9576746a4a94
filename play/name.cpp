#include <string>

#include "gfx/canvas.h"
#include "play/common.h"
#include "play/game.h"

namespace {

constexpr char enterkey = 13;
constexpr char backspacekey = 8;
const std::string prompttext = "Enter your name: ";

// A name is written to the score file as one token, so only printable
// characters without blanks may enter it.
bool namecharacter(char ch) { return ch >= 33 && ch <= 126; }

bool addcharacter(char ch) {
  if (!namecharacter(ch) || player.len >= static_cast<int>(sizeof player.name) - 1) return false;
  player.name[player.len++] = ch;
  player.name[player.len] = 0;
  return true;
}

bool removecharacter() {
  if (player.len == 0) return false;
  player.name[--player.len] = 0;
  return true;
}

}  // namespace

void entername() {
  player.len = 0;
  player.name[0] = 0;
  Text prompt(200, 250, prompttext);
  XEvent e;
  canvas::screenReady();
  for (;;) {
    if (!canvas::checkEvent(e) || !canvas::keyPressEvent(e)) continue;
    char ch = canvas::charFromEvent(e);
    if (ch == enterkey) break;
    bool changed = ch == backspacekey ? removecharacter() : addcharacter(ch);
    if (changed) prompt.reset(200, 250, prompttext + player.name);
  }
  canvas::wait(0.25);
}
