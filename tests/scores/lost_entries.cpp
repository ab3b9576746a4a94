// Measures how many entries random score files lose to one game, through the
// real file code: lost_entries [FILES] [SEED]. Three kinds of file, each
// FILES of them (default 1000) with nine entries:
// - layouts the file format allows: any white space between a name and its
//   score and between entries (blanks, tabs, LF, CRLF, CR, blank lines, all
//   on one line, each name and score on lines of their own), signs and
//   leading zeros;
// - one entry a line, 5% of lines 60-120 KB long (one long word, a note of
//   words, or an entry with a long tail of words);
// - one entry a line with stray tokens (a word or a number after the entry,
//   a word between name and score, a number before the name), first without
//   and then with a stray at the end of one line meeting a stray number at
//   the start of the next.
// Each file is played twice: a game that places nothing, then one that
// places a best score. An entry is lost when it is not read in its place
// afterwards; an entry that a stray token or long line damaged itself is not
// counted. The names are not decimal numbers, where a stray number before
// them could not be told from an entry of its own.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "scores/recordtable.h"

namespace {

std::mt19937 rng;

int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

std::string randomname() {
  static const std::vector<std::string> pieces = {"a", "Z",    "q", "-", "_", "'", "é", "日",
                                                  "ö", "\xff", "7", ".", "x", "<", "Ł", "+"};
  std::string name;
  int length = 1 + below(12);
  while (static_cast<int>(name.size()) < length) {
    std::string piece = pieces[below(static_cast<int>(pieces.size()))];
    if (name.size() + piece.size() > 30) break;
    name += piece;
  }
  std::size_t sign = name[0] == '+' || name[0] == '-' ? 1 : 0;
  if (name.find_first_not_of("0123456789", sign) == std::string::npos) name += "x";
  return name;
}

int randomscore() {
  switch (below(6)) {
    case 0:
      return INT_MIN + below(3);
    case 1:
      return INT_MAX - below(3);
    default:
      return below(400) - 100;
  }
}

std::string scoretext(int s) {
  std::string digits = std::to_string(s < 0 ? -static_cast<long long>(s) : s);
  std::string zeros(below(4) == 0 ? below(4) : 0, '0');
  std::string sign = s < 0 ? "-" : (below(5) == 0 ? "+" : "");
  return sign + zeros + digits;
}

std::string randomspace() {
  static const char* const spaces[] = {" ",    "\t", "\n", "\r\n",     "\r",    "\n\n",
                                       " \t ", "\v", "\f", "\r\n\r\n", "  \n\t"};
  std::string space;
  for (int n = 1 + below(2); n > 0; --n) space += spaces[below(11)];
  return space;
}

using entries = std::vector<std::optional<score>>;  // the nine meant; empty where damaged

std::string spaced(const entries& meant) {
  std::string text = below(3) == 0 ? randomspace() : "";
  for (const auto& entry : meant) {
    text += entry->name + randomspace() + scoretext(entry->s) + randomspace();
  }
  return text;
}

std::string longjunk(std::size_t length) {
  std::string junk;
  while (junk.size() < length) junk += below(8) == 0 ? ' ' : static_cast<char>('a' + below(26));
  return junk;
}

std::string longlines(entries& meant) {
  std::string text;
  for (auto& entry : meant) {
    std::string line = entry->name + ' ' + scoretext(entry->s);
    if (below(20) == 0) {
      std::size_t length = 60000 + static_cast<std::size_t>(below(60001));
      switch (below(3)) {
        case 0:
          line = std::string(length, 'Q');
          entry.reset();
          break;
        case 1:
          line = "Note " + longjunk(length);
          entry.reset();
          break;
        default:
          line += ' ' + longjunk(length);
      }
    }
    text += line + '\n';
  }
  return text;
}

// With meeting, a stray after one entry may meet a stray number before the
// next: "Ann 90 x" then "12 Bob 5" holds the pairs x 12 and Bob 5, which
// "%30s%d" reads without a failure, so they are read as entries.
std::string strays(entries& meant, bool meeting) {
  std::string text;
  bool trailing = false;  // the line before ends in a stray token
  for (auto& entry : meant) {
    std::string name = entry->name, points = scoretext(entry->s);
    std::string line = name + ' ' + points;
    int kind = below(8);
    if (kind == 4 && trailing && !meeting) kind = 5;
    trailing = kind <= 2;
    switch (kind) {
      case 0:
        line += " stray";
        break;
      case 1:
        line += ' ' + std::to_string(below(100));
        break;
      case 2:
        line += " two words";
        break;
      case 3:
        line = name + " Lee " + points;
        entry.reset();
        break;
      case 4:
        line = std::to_string(below(100)) + ' ' + line;
        entry.reset();
        break;
      default:
        break;
    }
    text += line + '\n';
  }
  return text;
}

entries randomentries() {
  entries meant;
  for (int i = 0; i < 9; ++i) meant.push_back(score{randomname(), randomscore()});
  return meant;
}

std::size_t countlost(const entries& meant, const scoretable& read) {
  std::size_t lost = 0;
  for (std::size_t i = 0; i < 9; ++i) lost += meant[i] && read[i] != meant[i];
  return lost;
}

// The meant entries once best has been placed on level: its entries close
// up over a damaged place and move down one, the third dropping out.
entries afterbest(entries meant, int level) {
  int first = 3 * (level - 1);
  entries places = {score{"BEST", INT_MAX}};
  for (int p = 0; p < 3; ++p) {
    if (meant[first + p]) places.push_back(meant[first + p]);
  }
  places.resize(3);
  for (int p = 0; p < 3; ++p) meant[first + p] = places[p];
  return meant;
}

struct measure {
  std::size_t meant = 0, lostnoplace = 0, lostplace = 0, changed = 0;
};

scoretable readfile(const std::string& path) {
  scoretable table;
  std::string cause;
  loadtable(path, table, cause);
  return table;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A level whose three meant entries all stand above INT_MIN can be played
// without a place; without one, the first game is skipped.
int noplacelevel(const entries& meant) {
  for (int level = 1; level <= 3; ++level) {
    bool all = true;
    for (int p = 0; p < 3; ++p)
      all = all && meant[3 * (level - 1) + p] && meant[3 * (level - 1) + p]->s > INT_MIN;
    if (all) return level;
  }
  return 0;
}

void play(const std::string& path, const std::string& text, const entries& meant, measure& m) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  std::string cause;
  for (const auto& entry : meant) m.meant += entry.has_value();
  if (int level = noplacelevel(meant)) {
    recordintable(path, level, score{"LOW", INT_MIN}, nullptr, cause);
    m.changed += contents(path) != text;
  }
  m.lostnoplace += countlost(meant, readfile(path));
  int level = 1 + below(3);
  recordintable(path, level, score{"BEST", INT_MAX}, nullptr, cause);
  m.lostplace += countlost(afterbest(meant, level), readfile(path));
}

}  // namespace

int main(int argc, char** argv) {
  int files = argc > 1 ? std::atoi(argv[1]) : 1000;
  rng.seed(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 16);
  char folder[] = "/tmp/letrivo-lost-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  std::string path = std::string(folder) + "/Highscores.txt";
  const char* const kinds[] = {"layouts the format allows", "5% of lines 60-120 KB",
                               "stray words and numbers", "strays, meeting ones too"};
  for (int kind = 0; kind < 4; ++kind) {
    measure m;
    for (int i = 0; i < files; ++i) {
      entries meant = randomentries();
      std::string text = kind == 0   ? spaced(meant)
                         : kind == 1 ? longlines(meant)
                                     : strays(meant, kind == 3);
      play(path, text, meant, m);
    }
    std::printf(
        "%-25s %zu entries meant; lost %zu after a game placing nothing (files changed: "
        "%zu), %zu after a game placing a best score\n",
        kinds[kind], m.meant, m.lostnoplace, m.changed, m.lostplace);
  }
  unlink(path.c_str());
  unlink((path + ".lock").c_str());
  rmdir(folder);
  return 0;
}
