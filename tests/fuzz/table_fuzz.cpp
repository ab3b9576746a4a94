// Any bytes as "Highscores.txt", and one game's score recorded in it through
// the real file code. Every result is checked against a reference model of
// the table kept here: a few lines of plain code, written from the rules of
// the file rather than from the game's functions. The checks:
// - the table read, whole or fed in pieces, is the model's;
// - the table written reads back as itself, nine lines;
// - after the game the file holds the model's table when the score takes a
//   place, and is untouched, bytes and inode, when it takes none.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "scores/recordtable.h"
#include "scores/table.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

// The model. A token is a run of bytes other than the six blanks of the C
// locale; CR and LF both end a line.
struct token {
  std::string text;
  std::size_t line;
};

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<token> tokensof(std::string_view text) {
  std::vector<token> found;
  std::size_t line = 0;
  std::string current;
  for (char c : text) {
    if (!blank(c)) {
      current += c;
      continue;
    }
    if (!current.empty()) found.push_back({current, line});
    current.clear();
    if (c == '\n' || c == '\r') ++line;
  }
  if (!current.empty()) found.push_back({current, line});
  return found;
}

std::optional<int> whole(const std::string& text) {
  std::size_t digits = text[0] == '+' || text[0] == '-' ? 1 : 0;
  if (digits == text.size()) return std::nullopt;
  for (std::size_t i = digits; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  errno = 0;
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Names pair with the next token when it is a whole number. Where they do
// not, the line the name is on gives one empty place, unless an entry ended
// on it already; a break within that line skips the rest of it.
scoretable modelread(std::string_view text) {
  std::vector<token> tokens = tokensof(text);
  std::vector<std::optional<score>> places;
  std::vector<bool> gave(tokens.empty() ? 1 : tokens.back().line + 1, false);
  std::size_t i = 0;
  while (i < tokens.size() && places.size() < 9) {
    const token& name = tokens[i];
    std::optional<int> value;
    if (i + 1 < tokens.size()) value = whole(tokens[i + 1].text);
    if (name.text.size() <= 30 && value) {
      if (name.text == "<empty-place-no-score>") {
        places.push_back(std::nullopt);
      } else {
        places.push_back(score{name.text == "<player-without-name>" ? "" : name.text, *value});
      }
      gave[tokens[i + 1].line] = true;
      i += 2;
      continue;
    }
    if (name.text.size() <= 30 && i + 1 == tokens.size()) break;
    if (!gave[name.line]) places.push_back(std::nullopt);
    bool sameline = name.text.size() > 30 || tokens[i + 1].line == name.line;
    ++i;
    while (sameline && i < tokens.size() && tokens[i].line == name.line) ++i;
  }
  scoretable table;
  for (std::size_t p = 0; p < places.size(); ++p) table[p] = places[p];
  return table;
}

// The level's entries close up over empty places; the newcomer takes the
// first place whose score is not above its own, or an empty one, and the
// entries from there move down one, the third dropping out.
bool modelplace(scoretable& table, int level, const score& newcomer) {
  std::vector<score> entries;
  for (int p = 0; p < 3; ++p) {
    if (table[3 * (level - 1) + p]) entries.push_back(*table[3 * (level - 1) + p]);
  }
  std::size_t at = 0;
  while (at < entries.size() && entries[at].s > newcomer.s) ++at;
  if (at == 3) {
    return false;
  }
  entries.insert(entries.begin() + static_cast<long>(at), newcomer);
  for (int p = 0; p < 3; ++p) {
    table[3 * (level - 1) + p] =
        p < static_cast<int>(entries.size()) ? std::optional<score>(entries[p]) : std::nullopt;
  }
  return true;
}

std::string readback(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void requirepieces(std::string_view input, const scoretable& expected) {
  tablereader reader;
  std::size_t step = input.empty() ? 1 : 1 + static_cast<unsigned char>(input[0]) % 7;
  for (std::size_t at = 0; at < input.size(); at += step) reader.feed(input.substr(at, step));
  require(reader.finish() == expected);
}

void requireroundtrip(const scoretable& table) {
  std::string text = formattable(table);
  require(readtable(text) == table);
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  require(lines == table.size());
}

// The newcomer's score is picked by the last byte among the interesting
// ones: each place's score, one either side, and the int limits.
score newcomerfor(std::string_view input, const scoretable& table, int& level) {
  unsigned char pick = input.empty() ? 0 : static_cast<unsigned char>(input.back());
  level = pick % 3 + 1;
  auto at = [&](int place) {
    const auto& entry = table[3 * (level - 1) + place - 1];
    return entry ? entry->s : 0;
  };
  const int choices[] = {at(1),
                         at(1) - (at(1) > INT_MIN),
                         at(2),
                         at(3),
                         at(3) - (at(3) > INT_MIN),
                         at(3) + (at(3) < INT_MAX),
                         INT_MIN,
                         INT_MAX};
  return score{"Zoë", choices[(pick / 3) % 8]};
}

// In memory where there is a tmpfs, since each run syncs the file it writes.
const std::string& tablepath() {
  static const std::string path = [] {
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    pattern += "/letrivo-fuzz-XXXXXX";
    char* folder = mkdtemp(pattern.data());
    require(folder != nullptr);
    return std::string(folder) + "/Highscores.txt";
  }();
  return path;
}

void requirerecorded(std::string_view input, const scoretable& read) {
  const std::string& path = tablepath();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(input.data(), static_cast<long>(input.size()));
  struct stat before {};
  require(stat(path.c_str(), &before) == 0);
  int level = 1;
  score newcomer = newcomerfor(input, read, level);
  scoretable expected = read;
  bool placed = modelplace(expected, level, newcomer);
  std::string cause;
  recorded result = recordintable(path, level, newcomer, nullptr, cause);
  require(result == (placed ? recorded::placed : recorded::noplace));
  struct stat after {};
  require(stat(path.c_str(), &after) == 0);
  std::string text = readback(path);
  if (placed) {
    require(readtable(text) == expected);
  } else {
    require(text == input);
    require(after.st_ino == before.st_ino);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  scoretable table = readtable(input);
  require(table == modelread(input));
  requirepieces(input, table);
  requireroundtrip(table);
  requirerecorded(input, table);
  return 0;
}
