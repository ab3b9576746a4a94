// Any bytes in "Highscores.txt": the reader must not crash or read past its
// input, and two round trips must hold. Every table the writer produces reads
// back identical, also after a score has been placed in it. And every line of
// the input that is an entry, a name token and a whole number, is written back
// in its own place with the name byte for byte, while every other line becomes
// an empty place; the second check reads the lines with its own plain rules.
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scores/table.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

// The first nine lines; the reader looks at no more.
std::vector<std::string_view> splitlines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty() && lines.size() < 9) {
    std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

void requireroundtrip(const scoretable& table) {
  std::string text = formattable(table);
  require(readtable(text) == table);
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  require(lines == table.size());
}

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string> tokens(std::string_view line) {
  std::vector<std::string> found;
  std::string token;
  for (char c : line) {
    if (!blank(c)) {
      token += c;
    } else if (!token.empty()) {
      found.push_back(token);
      token.clear();
    }
  }
  if (!token.empty()) found.push_back(token);
  return found;
}

std::optional<long long> wholenumber(const std::string& token) {
  std::size_t digits = token[0] == '+' || token[0] == '-' ? 1 : 0;
  if (digits == token.size()) return std::nullopt;
  for (std::size_t i = digits; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return std::nullopt;
  }
  errno = 0;
  long long value = std::strtoll(token.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return value;
}

// The line the writer must give for input line, by the plain rules.
std::string expectedline(std::string_view line) {
  const std::string emptyplace = std::string(emptyplacetoken) + " 0";
  auto found = tokens(line);
  if (found.size() != 2 || found[0].size() > 30 || found[0] == emptyplacetoken) return emptyplace;
  auto value = wholenumber(found[1]);
  if (!value) return emptyplace;
  return found[0] + ' ' + std::to_string(*value);
}

void requireentrieskept(std::string_view input, const scoretable& table) {
  auto inputlines = splitlines(input);
  std::string text = formattable(table);
  auto written = splitlines(text);
  for (std::size_t place = 0; place < table.size(); ++place) {
    std::string want = place < inputlines.size() ? expectedline(inputlines[place])
                                                 : std::string(emptyplacetoken) + " 0";
    require(written[place] == want);
  }
}

// Placing a score rewrites only its own level.
void requireotherlevelskept(const scoretable& before, const scoretable& after, int level) {
  for (int other = 1; other <= 3; ++other) {
    if (other == level) continue;
    for (int place = 1; place <= 3; ++place) {
      require(after[tableposition(other, place)] == before[tableposition(other, place)]);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  scoretable table = readtable(input);
  requireroundtrip(table);
  requireentrieskept(input, table);
  int points = table[0] ? table[0]->s : 0;
  for (int level = 1; level <= 3; ++level) {
    scoretable placed = table;
    placescore(placed, level, score{"Zoë", points});
    requireroundtrip(placed);
    requireotherlevelskept(table, placed, level);
  }
  return 0;
}
