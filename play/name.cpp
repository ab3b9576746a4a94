#include <string>

#include "common/common.h"
#include "gfx/canvas.h"
#include "play/game.h"
#include "scores/utf8.h"
#include "widgets/presses.h"

namespace {

constexpr char enterkey = 13;
constexpr char backspacekey = 8;
const std::string prompttext = "Enter your name: ";
constexpr int maxnamebytes = static_cast<int>(sizeof player.name) - 1;

// The kit hands typed text over one UTF-8 byte at a time; a character is
// taken only once its last byte has come.
struct typedcharacter {
  char bytes[4] = {};
  int have = 0;
  int need = 0;
  char32_t code = 0;
};

typedcharacter pending;

bool addcharacter(const typedcharacter& ch) {
  if (!isnamecharacter(ch.code) || player.len + ch.have > maxnamebytes) return false;
  for (int i = 0; i < ch.have; ++i) player.name[player.len++] = ch.bytes[i];
  player.name[player.len] = 0;
  return true;
}

bool startcharacter(unsigned char byte) {
  pending = {};
  pending.need = utf8length(byte);
  if (pending.need == 0) return false;
  pending.bytes[pending.have++] = static_cast<char>(byte);
  pending.code = pending.need == 1 ? byte : byte & (0x7F >> pending.need);
  return true;
}

// Takes one byte of typed text; true when it completed a character that
// went into the name. A byte that cannot go on the character begun drops
// it and may start a new one.
bool takebyte(unsigned char byte) {
  bool continues =
      pending.have > 0 &&
      (pending.have > 1 ? utf8continuation(byte)
                        : utf8second(static_cast<unsigned char>(pending.bytes[0]), byte));
  if (continues) {
    pending.bytes[pending.have++] = static_cast<char>(byte);
    pending.code = (pending.code << 6) | (byte & 0x3F);
  } else if (!startcharacter(byte)) {
    return false;
  }
  if (pending.have < pending.need) return false;
  typedcharacter whole = pending;
  pending = {};
  return addcharacter(whole);
}

// Removes the last whole character: its continuation bytes and its lead.
bool removecharacter() {
  if (player.len == 0) return false;
  do {
    --player.len;
  } while (player.len > 0 && utf8continuation(static_cast<unsigned char>(player.name[player.len])));
  player.name[player.len] = 0;
  return true;
}

bool takekey(char ch) {
  if (ch == backspacekey) {
    pending = {};
    return removecharacter();
  }
  return takebyte(static_cast<unsigned char>(ch));
}

}  // namespace

void entername() {
  player.len = 0;
  player.name[0] = 0;
  pending = {};
  Text prompt(200, 250, prompttext);
  prompt.setRole(canvas::Role::Entry, prompttext);
  XEvent e;
  canvas::screenReady();
  for (;;) {
    if (!canvas::checkEvent(e) || !canvas::keyPressEvent(e)) continue;
    char ch = canvas::charFromEvent(e);
    if (ch == 0) continue;  // a key without text
    // A held Enter is taken once; held letters and Backspace type on.
    if (ch == enterkey && e.xkey.repeat) continue;
    if (ch == enterkey) break;
    if (takekey(ch)) prompt.reset(200, 250, prompttext + player.name);
  }
  notetextscreenleft();
  canvas::wait(0.25);
}
