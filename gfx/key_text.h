// A key's text as a toolkit hands it to a screen reader: what the key types
// when that is a visible character, in any script, else its keysym's name
// ("Return", "space", "KP_Enter"). X11's keysyms are xkbcommon's, so both
// windows read them alike.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <string>

namespace canvas::detail {

inline std::string keyText(unsigned keysym) {
  char text[64] = "";
  xkb_keysym_to_utf8(keysym, text, sizeof text);
  auto first = static_cast<unsigned char>(text[0]);
  // Space and the control characters, C1's (U+0080 to U+009F) among them.
  bool visible = first > 0x20 && first != 0x7f &&
                 !(first == 0xc2 && static_cast<unsigned char>(text[1]) < 0xa1);
  if (!visible && xkb_keysym_get_name(keysym, text, sizeof text) < 0) text[0] = 0;
  return text;
}

}  // namespace canvas::detail
