// The pieces of one game, shared by the game loop and its tests.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "widgets/button.h"

// Fills the global player from the keyboard; returns on Enter.
void entername();

// Level (1 to 3) of a press on the chooser, 0 when it hits no button.
int levelband(int x, int y);
// Shows the three level buttons, sets the global level and returns it.
int chooselevel();

struct board {
  Text list[10];                             // the hidden words, in the order of words
  Text textgrid[15][15];                     // [row][column]
  std::unique_ptr<Rectangle> boxes[15][15];  // [column][row]; set where a cell is selected
};

// Shows the word list and the letters of grid.
void drawboard(board& cells);
// Selects or deselects the cell under a press inside the board area.
void togglecell(board& cells, int x, int y);
// A 19 by 19 square on the cell's letter; the error stop when memory runs out.
std::unique_ptr<Rectangle> newsquare(int c, int r);
// Deletes every square, selections and marks alike.
void clearboxes(board& cells);

// The calendar clock ticks the seconds, so that the window shows each
// change as its second begins, which is when the idle poll wakes; the
// steady clock bounds how many there were, so that a calendar clock set
// back or forward neither gives time nor takes it.
struct gameclock {
  std::time_t start = 0;   // the calendar's second at the start
  std::time_t now = 0;     // and at the last reading
  double steadystart = 0;  // the steady clock at the start
  int taken = 0;           // whole seconds gone, never fewer than before
  int tleft = 120;         // whole seconds left
  Text timer;              // the caption
  Text timeleft;           // the number
  bool flag = false;       // the board takes clicks and the clock runs
  int shownstep = -1;      // what the window shows of tleft: a multiple of 10, or 10 for Hurry, 0
};

void startclock(gameclock& clock);
void tickclock(gameclock& clock);

struct tally {
  int correct = 0;
  int wrong = 0;
  int unattempted = 0;
  int points = 0;
};

// Colours every selected cell, boxes the missed word letters in black and
// leaves the letter score in points.
void markboard(board& cells, tally& score);

struct resultlines {
  Text t1, t2, t3;
};

// What became of the score, as the result's status line says it.
enum class scorefate { recorded, waiting, lost };

// The lines of the result as shown: the score, and the three counts.
std::string scoreline(const tally& score, scorefate fate);
std::vector<std::string> countlines(const tally& score);

// Shows the final score in load and the three counts; the score's line says
// when the table was busy or none could be made.
void showresult(const tally& score, Text& load, resultlines& lines, scorefate fate);
// The final score alone in load, as it is shown once a waiting score is recorded.
void showscoreline(const tally& score, Text& load, scorefate fate);

// The play screen over the puzzle already in grid, gridsolution and words,
// from the loading text to the return on "Back to main menu".
void playpuzzle();
