#include "scores/table.h"

#include <charconv>
#include <utility>
#include <vector>

namespace {

// The blanks of "%s" and "%d" in the C locale; every other byte, whatever
// its encoding, may be part of a name.
bool isblankbyte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The tokens of one line, up to one more than max: enough to tell a line
// with too many apart without reading the rest of it.
std::vector<std::string_view> linetokens(std::string_view line, std::size_t max) {
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while (tokens.size() <= max) {
    while (at < line.size() && isblankbyte(line[at])) ++at;
    if (at == line.size()) break;
    std::size_t end = at;
    while (end < line.size() && !isblankbyte(line[end])) ++end;
    tokens.push_back(line.substr(at, end - at));
    at = end;
  }
  return tokens;
}

bool isdecimal(std::string_view token) {
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) token.remove_prefix(1);
  if (token.empty()) return false;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<int> toint(std::string_view token) {
  if (!isdecimal(token)) return std::nullopt;
  if (token[0] == '+') token.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// A line that is anything but a name and a score, stray tokens included, is
// an empty place: reading it as part of the next entry would shift every
// entry after it into another place, even another level.
std::optional<score> readline(std::string_view line) {
  auto tokens = linetokens(line, 2);
  if (tokens.size() != 2) return std::nullopt;
  std::string_view name = tokens[0];
  std::optional<int> points = toint(tokens[1]);
  if (!points || name.size() > maxnamelength || name == emptyplacetoken) return std::nullopt;
  if (name == emptynametoken) name = {};
  return score{std::string(name), *points};
}

std::string nametoken(const std::string& name) {
  if (name.empty()) return std::string(emptynametoken);
  // Only a name made in memory can hold a blank or run long; the writer
  // must still give a line that reads back as one entry.
  std::string token = name.substr(0, maxnamelength);
  for (char& c : token) {
    if (isblankbyte(c)) c = '?';
  }
  return token;
}

// A place left empty by a damaged file must not let a lower score rank above
// a higher one, nor push a real entry out while an empty place remains.
void closegaps(scoretable& table, int level) {
  int filled = 1;
  for (int place = 1; place <= 3; ++place) {
    auto& entry = table[tableposition(level, place)];
    if (!entry) continue;
    if (place != filled) std::swap(entry, table[tableposition(level, filled)]);
    ++filled;
  }
}

}  // namespace

int tableposition(int level, int place) { return 3 * (level - 1) + (place - 1); }

scoretable readtable(std::string_view text) {
  scoretable table;
  for (auto& place : table) {
    if (text.empty()) break;
    std::size_t newline = text.find('\n');
    place = readline(text.substr(0, newline));
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
  }
  return table;
}

std::string formattable(const scoretable& table) {
  std::string text;
  for (const auto& place : table) {
    if (place) {
      text += nametoken(place->name) + ' ' + std::to_string(place->s) + '\n';
    } else {
      text += std::string(emptyplacetoken) + " 0\n";
    }
  }
  return text;
}

bool placescore(scoretable& table, int level, const score& newcomer) {
  closegaps(table, level);
  for (int place = 1; place <= 3; ++place) {
    auto& held = table[tableposition(level, place)];
    if (held && held->s > newcomer.s) continue;
    for (int lower = 3; lower > place; --lower) {
      table[tableposition(level, lower)] = table[tableposition(level, lower - 1)];
    }
    held = newcomer;
    return true;
  }
  return false;
}
