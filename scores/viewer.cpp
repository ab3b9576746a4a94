#include <array>
#include <string>

#include "gfx/canvas.h"
#include "scores/scores.h"
#include "scores/table.h"
#include "scores/tablefile.h"
#include "scores/utf8.h"
#include "widgets/button.h"
#include "widgets/presses.h"

namespace {

// A row reads left to right as name, blank, score, whatever script the name
// is in. The left-to-right mark makes the row's own direction left to right,
// where it would otherwise follow the name's first letter; the isolate keeps
// the name's direction inside the name, so that a right-to-left name cannot
// take the score into its own run and show 3- for -3.
constexpr const char* lefttorightmark = "\u200E";
constexpr const char* firststrongisolate = "\u2068";
constexpr const char* popisolate = "\u2069";

// A place without an entry shows as a dash, never as a made-up score. A name
// from the file may be any bytes; the kit shows those that are not UTF-8 as
// U+FFFD, and so does the viewer with a character that a name may not hold,
// such as a bidirectional control, which would reorder the row.
std::string rowtext(const std::optional<score>& entry) {
  if (!entry) return "-";
  return std::string(lefttorightmark) + firststrongisolate + withrefusedshown(entry->name) +
         popisolate + ' ' + std::to_string(entry->s);
}

void showlisting(std::array<Text, 13>& t, const scoretable& table) {
  static const char* const labels[] = {"Easy: ", "Medium: ", "Hard: "};
  canvas::beginFrame();
  t[0].reset(250, 130, "Highscores: ");
  for (int level = 1; level <= 3; ++level) {
    int labelrow = 4 * (level - 1) + 1;
    t[labelrow].reset(250, 150 + 30 * (labelrow - 1), labels[level - 1]);
    for (int place = 1; place <= 3; ++place) {
      int row = labelrow + place;
      t[row].reset(250, 150 + 30 * (row - 1), rowtext(table[tableposition(level, place)]));
    }
  }
  canvas::endFrame();
}

}  // namespace

void highscores() {
  scoretable table;
  std::string cause;
  bool opened = loadtable(scorefilename, table, cause) == readstatus::read;
  std::array<Text, 13> t;  // line 0 the title or the notice, then the twelve rows
  // One read-only text that takes the focus, as a help screen's lines: a
  // screen reader says it as the screen comes, and reads it through.
  for (Text& line : t) line.setRole(canvas::Role::Passage);
  if (opened) {
    showlisting(t, table);
  } else {
    t[0].reset(250, 250, "No Highscores Available");
  }
  Button bx(250, 550, "Back to Main Menu");
  waitforpressin(150, 525, 350, 575);  // the back button's box
}
