// Any bytes in "Highscores.txt": the reader must not crash or read past its
// input, and what it reads must survive being written and read again, also
// after a score has been placed in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scores/table.h"

namespace {

void requireroundtrip(const scoretable& table) {
  std::string text = formattable(table);
  if (readtable(text) != table) std::abort();
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  if (lines != table.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scoretable table = readtable(std::string_view(reinterpret_cast<const char*>(data), size));
  requireroundtrip(table);
  int points = table[0] ? table[0]->s : 0;
  for (int level = 1; level <= 3; ++level) {
    scoretable placed = table;
    placescore(placed, level, score{"FUZZ", points});
    requireroundtrip(placed);
  }
  return 0;
}
