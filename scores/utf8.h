// The rules of UTF-8 that the name entry and the viewer share: names are
// typed as UTF-8, and a name read from the file may be any bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Bytes in the character that starts with lead; 0 when no character starts
// with it (a continuation byte, an overlong or out-of-range lead).
int utf8length(unsigned char lead);

// Whether byte may follow lead as the second byte of its character; this also
// rules out overlong forms, surrogates and code points past U+10FFFF.
bool utf8second(unsigned char lead, unsigned char byte);

bool utf8continuation(unsigned char byte);

// The length of the whole character at the start of text, 0 when there is none.
std::size_t utf8character(std::string_view text);

// text with every byte that is not part of a whole character, and every zero
// byte, replaced by U+FFFD, so that it can be drawn as it stands.
std::string showableutf8(std::string_view text);
