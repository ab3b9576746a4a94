#include "scores/table.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <utility>

namespace {

// The blanks of "%s" and "%d" in the C locale; every other byte, whatever
// its encoding, may be part of a name.
bool isblankbyte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool islineend(char c) { return c == '\n' || c == '\r'; }

// Past this a decimal token is out of an int's range whatever follows, and
// the value stops growing.
constexpr long long beyondint = static_cast<long long>(INT_MAX) + 2;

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

int tableposition(int level, int place) {
  assert(level >= 1 && level <= 3 && place >= 1 && place <= 3);
  return 3 * (level - 1) + (place - 1);
}

void tablereader::feed(std::string_view bytes) {
  for (char c : bytes) {
    if (done()) return;
    if (taken_ == tablereadlimit) {
      // The first byte past the limit is looked at only to tell whether a
      // token read up to the limit ended there or runs on past it.
      if (tokenlength_ > 0 && isblankbyte(c)) endtoken();
      cut_ = true;
      return;
    }
    ++taken_;
    if (isblankbyte(c)) {
      if (tokenlength_ > 0) endtoken();
      if (islineend(c)) endline();
      continue;
    }
    if (skippingline_) continue;
    ++tokenlength_;
    if (token_.size() < maxnamelength) token_ += c;
    if (tokenlength_ == 1 && (c == '+' || c == '-')) {
      tokensigned_ = c == '-';
    } else if (c >= '0' && c <= '9') {
      tokendigits_ = true;
      tokenvalue_ = std::min(tokenvalue_ * 10 + (c - '0'), beyondint);
    } else {
      tokennumber_ = false;
    }
  }
}

scoretable tablereader::finish() {
  if (tokenlength_ > 0 && !cut_) endtoken();
  return table_;
}

void tablereader::endtoken() {
  if (!skippingline_) {
    if (name_) {
      takescore();
    } else {
      takename();
    }
  }
  token_.clear();
  tokenlength_ = 0;
  tokensigned_ = tokendigits_ = false;
  tokennumber_ = true;
  tokenvalue_ = 0;
}

void tablereader::takename() {
  if (tokenlength_ > maxnamelength) return breakpairing(linehadentry_);
  name_ = token_;
  nameonthisline_ = true;
  namelinehadentry_ = linehadentry_;
}

void tablereader::takescore() {
  long long value = tokensigned_ ? -tokenvalue_ : tokenvalue_;
  if (tokennumber_ && tokendigits_ && value >= INT_MIN && value <= INT_MAX) {
    std::string name = std::move(*name_);
    name_.reset();
    linehadentry_ = true;
    if (name == emptyplacetoken) return place(std::nullopt);
    if (name == emptynametoken) name.clear();
    return place(score{std::move(name), static_cast<int>(value)});
  }
  name_.reset();
  if (nameonthisline_) return breakpairing(namelinehadentry_);
  // The name's line ended without a score, and this token opens a line of
  // its own: the damage is the name's line, and this line starts afresh.
  if (!namelinehadentry_) place(std::nullopt);
  takename();
}

void tablereader::place(std::optional<score> entry) {
  if (filled_ < table_.size()) table_[filled_++] = std::move(entry);
}

// A line that already gave its entry only had junk after it; any other
// stood for an entry and is damaged. Either way the next line keeps its own
// place, where reading on would shift every later entry.
void tablereader::breakpairing(bool linehadentry) {
  if (!linehadentry) place(std::nullopt);
  skippingline_ = true;
}

void tablereader::endline() {
  skippingline_ = false;
  linehadentry_ = false;
  nameonthisline_ = false;
}

scoretable readtable(std::string_view text) {
  tablereader reader;
  reader.feed(text);
  return reader.finish();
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
