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

// The marks, embeddings, overrides and isolates of bidirectional text, the
// Arabic letter mark among them. Any of them in a name could reorder what is
// shown beside it, the score included, so that 12 reads as 21.
bool isbidicontrol(char32_t code);

// Whether a name may hold the character. A name is written to the score file
// as one token and shown on one row beside its score, so it holds no white
// space, no line or paragraph separator, no control character, nothing that
// shows nothing, no noncharacter and nothing that could reorder the row. The
// name entry drops the others; the viewer shows them as U+FFFD.
bool isnamecharacter(char32_t code);

// name with each character that a name may not hold shown as U+FFFD; bytes
// that are not UTF-8 as they stand, for the kit shows those as U+FFFD.
std::string withrefusedshown(std::string_view name);
