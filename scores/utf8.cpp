/*
 * Walks UTF-8 text one character at a time and swaps the characters a name may not hold for
 * U+FFFD. utf8character checks the lead byte, the length, then the second byte under the lead's
 * own range, then the rest; codepoint relies on that and checks nothing itself. withrefusedshown
 * joins the two and asks isnamecharacter about the decoded value. No state is kept between calls.
 */
#include "scores/utf8.h"

int utf8length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool utf8continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool utf8second(unsigned char lead, unsigned char byte) {
  if (!utf8continuation(byte)) return false;
  // E0 9F BF would decode to U+07FF, which fits in two bytes; ED A0 80 to the surrogate U+D800; F4
  // 90 80 80 to U+110000.
  if (lead == 0xE0) return byte >= 0xA0;
  if (lead == 0xED) return byte <= 0x9F;
  if (lead == 0xF0) return byte >= 0x90;
  if (lead == 0xF4) return byte <= 0x8F;
  return true;
}

std::size_t utf8character(std::string_view text) {
  if (text.empty()) return 0;
  auto lead = static_cast<unsigned char>(text[0]);
  auto length = static_cast<std::size_t>(utf8length(lead));
  // A character cut off by the end of text counts as none, which also keeps the indexing below in
  // range.
  if (length == 0 || text.size() < length) return 0;
  if (length > 1 && !utf8second(lead, static_cast<unsigned char>(text[1]))) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!utf8continuation(static_cast<unsigned char>(text[i]))) return 0;
  }
  return length;
}

bool isbidicontrol(char32_t code) {
  return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

namespace {

// Unicode's white space, U+2028 and U+2029 among it, which would split the
// name for any reader that splits on it, and characters that show nothing.
// The zero-width joiners stay: some scripts and emoji need them.
bool isunicodeblank(char32_t c) {
  return c == 0xA0 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || (c >= 0x2060 && c <= 0x2064) || c == 0x3000 ||
         c == 0xFEFF;
}

// C0, DEL and C1, U+0085 the next line among them.
bool iscontrol(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The mask catches the last two code points of each plane: U+1FFFE and U+1FFFF both leave 0xFFFE.
bool isnoncharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

// character must be one whole character that utf8character accepted; an empty view would be read
// out of range.
char32_t codepoint(std::string_view character) {
  auto lead = static_cast<unsigned char>(character[0]);
  // The shift leaves the lead's payload bits: for E2 82 AC, 0x7F >> 3 is 0x0F, so the code goes
  // 0x2, 0x82, 0x20AC. A single byte is taken whole, since the mask 0x3F would turn 'A' (0x41)
  // into 0x01.
  char32_t code = character.size() == 1 ? lead : lead & (0x7F >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) {
    code = (code << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
  }
  return code;
}

}  // namespace

bool isnamecharacter(char32_t code) {
  return code != ' ' && !iscontrol(code) && !isunicodeblank(code) && !isnoncharacter(code) &&
         !isbidicontrol(code);
}

std::string withrefusedshown(std::string_view name) {
  std::string shown;
  while (!name.empty()) {
    std::size_t length = utf8character(name);
    bool utf8 = length > 0;
    // Stepping over one byte keeps the loop moving and lets a valid character right after a bad
    // byte still be found.
    if (!utf8) length = 1;  // the kit shows it
    std::string_view character = name.substr(0, length);
    if (utf8 && !isnamecharacter(codepoint(character))) {
      shown += "\uFFFD";
    } else {
      shown += character;
    }
    name.remove_prefix(length);
  }
  return shown;
}
