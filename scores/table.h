// The high-score table in memory and its text form: nine entries, the best
// three of Easy, then Medium, then Hard, each a name token and a score.
// Nothing here touches a file or the screen, so any bytes can be fed to it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct score {
  std::string name;  // bytes of the name token; empty for a player who typed no name
  int s = 0;

  bool operator==(const score&) const = default;
};

// A place without an entry holds no score at all, so it loses to any real
// score, negative ones included.
using scoretable = std::array<std::optional<score>, 9>;

// Names typed in the game have at most 19 bytes, so tokens of 20 or more
// can never be mistaken for a player's name.
inline constexpr std::string_view emptyplacetoken = "<empty-place-no-score>";
inline constexpr std::string_view emptynametoken = "<player-without-name>";
inline constexpr std::size_t maxnamelength = 30;

// Index in the table of level (1 to 3) and place (1 to 3).
int tableposition(int level, int place);

// Reads the nine entries in file order, one a line. A line that is not a name
// token (1 to 30 bytes, none of them white space) followed by a decimal int
// leaves its place empty and moves no other entry. Names are bytes, taken
// as they stand whatever their encoding. Places beyond the end are empty.
scoretable readtable(std::string_view text);

// One entry a line, the name, a blank and the score; reads back as itself.
// A name read from a file is written back byte for byte.
std::string formattable(const scoretable& table);

// Moves the level's entries up over any empty place, then puts newcomer in the
// first place whose score is not above its own; the entries below it move down
// one place. False when it ranks below all three.
bool placescore(scoretable& table, int level, const score& newcomer);
