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

// Reads the nine entries in file order as "%30s%d" pairs them: a name token
// of 1 to 30 bytes, none of them white space, then a decimal int, with any
// white space, line ends included, between tokens and between entries. Names
// are bytes, taken as they stand whatever their encoding. Where the pairing
// breaks, reading picks up again at the next line: a line that had given an
// entry loses only the rest of it, one that had not becomes one empty place.
// Places beyond the end are empty. Only the first tablereadlimit bytes are
// read (see there).
scoretable readtable(std::string_view text);

// The game writes a table in under 400 bytes, and an edited one with notes of
// 100 KB on each of its nine lines still fits in this. A file far larger is
// no table anyone made: one made sparse by truncate holds gigabytes of NUL
// bytes, which read as one endless token, and reading to its end would keep
// the game, and every other game waiting for the lock, for minutes. The bytes
// past the limit are read as if the file ended there, and a token that runs
// over the limit is not read at all, since its end is unseen; one that ends
// at the limit, with a blank or the file's end after it, is read.
inline constexpr std::size_t tablereadlimit = 1 << 20;

// The same reading fed in pieces of any size, so that a file of any length,
// one line of it included, is read in a few bytes of memory.
class tablereader {
 public:
  void feed(std::string_view bytes);
  // Nothing fed after this can change the table: nine places are filled,
  // or bytes past the limit were fed.
  bool done() const { return filled_ == table_.size() || cut_; }
  scoretable finish();

 private:
  void endtoken();
  void takename();
  void takescore();
  void place(std::optional<score> entry);
  void breakpairing(bool linehadentry);
  void endline();

  scoretable table_;
  std::size_t filled_ = 0;
  std::size_t taken_ = 0;  // bytes read, up to tablereadlimit
  bool cut_ = false;       // and there were more
  // The token being read: its first bytes, enough to tell a name from a
  // longer token, and its value if it is a decimal int.
  std::string token_;
  std::size_t tokenlength_ = 0;
  bool tokensigned_ = false, tokendigits_ = false, tokennumber_ = true;
  long long tokenvalue_ = 0;
  // The name waiting for its score, and the line it came from.
  std::optional<std::string> name_;
  bool nameonthisline_ = false, namelinehadentry_ = false;
  bool linehadentry_ = false;
  bool skippingline_ = false;
};

// One entry a line, the name, a blank and the score; reads back as itself.
// A name read from a file is written back byte for byte.
std::string formattable(const scoretable& table);

// Moves the level's entries up over any empty place, then puts newcomer in the
// first place whose score is not above its own; the entries below it move down
// one place. False when it ranks below all three.
bool placescore(scoretable& table, int level, const score& newcomer);
