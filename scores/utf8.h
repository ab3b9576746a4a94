// The rules of UTF-8 that the name entry builds whole characters by, and
// the characters a name may not hold.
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

// The marks, embeddings, overrides and isolates of bidirectional text. Any of
// them in a name could reorder what is shown beside it, the score included,
// so that 12 reads as 21.
bool isbidicontrol(char32_t code);

// name with each bidirectional control in it shown as U+FFFD; every other
// byte, UTF-8 or not, as it stands.
std::string withbidicontrolsshown(std::string_view name);
