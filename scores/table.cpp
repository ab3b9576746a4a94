#include "scores/table.h"

#include <charconv>
#include <utility>

namespace {

// The blanks of "%s" and "%d" in the C locale.
bool isblankbyte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isnamebyte(char c) { return c > ' ' && c < 127; }

struct cursor {
  std::string_view text;
  std::size_t at = 0;
};

std::string_view peektoken(const cursor& in) {
  std::size_t start = in.at;
  while (start < in.text.size() && isblankbyte(in.text[start])) ++start;
  std::size_t end = start;
  while (end < in.text.size() && !isblankbyte(in.text[end])) ++end;
  return in.text.substr(start, end - start);
}

void skiptoken(cursor& in, std::string_view token) {
  in.at = static_cast<std::size_t>(token.data() + token.size() - in.text.data());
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
  if (token[0] == '+') token.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

bool isname(std::string_view token) {
  if (token.size() > maxnamelength) return false;
  for (char c : token) {
    if (!isnamebyte(c)) return false;
  }
  return true;
}

bool onsameline(const cursor& in, std::string_view next) {
  std::string_view between = in.text.substr(in.at, next.data() - (in.text.data() + in.at));
  return between.find('\n') == std::string_view::npos;
}

// Like "%30s%d", a score token that is not a number is left for the next
// entry, so one lost score does not shift every entry after it; a damaged
// score on its name's own line is taken as that entry's.
std::optional<score> readentry(cursor& in) {
  std::string_view name = peektoken(in);
  skiptoken(in, name);
  std::string_view number = peektoken(in);
  bool decimal = isdecimal(number);
  if (!decimal && !onsameline(in, number)) return std::nullopt;
  skiptoken(in, number);
  std::optional<int> points = decimal ? toint(number) : std::nullopt;
  if (!points || !isname(name) || name == emptyplacetoken) return std::nullopt;
  if (name == emptynametoken) name = {};
  return score{std::string(name), *points};
}

std::string nametoken(const std::string& name) {
  if (name.empty()) return std::string(emptynametoken);
  std::string token = name.substr(0, maxnamelength);
  for (char& c : token) {
    if (!isnamebyte(c)) c = '?';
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
  cursor in{text};
  for (auto& place : table) {
    if (peektoken(in).empty()) break;
    place = readentry(in);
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
