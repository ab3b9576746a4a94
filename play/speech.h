// What the play screen says to a screen reader beyond what its shapes
// show: the words and the keys as the board comes, each pick and drop, a
// row, a column or the time on a key, and the result. Silent without one.
#pragma once

#include <string>
#include <vector>

#include "play/game.h"
#include "play/picking.h"

// The board's reading keys, typed as text: they clash with no letter (the
// letter jump), none of the game's keys and none of Orca's, which are the
// keypad and Insert or Caps Lock with another key.
constexpr char rowkey = '1';
constexpr char columnkey = '2';
constexpr char wordskey = '3';
constexpr char timekey = '4';

// "Find these ten words: ..." and a short hint of the keys.
void saywords(bool withhint);
// "Row 3: B A R E ...", the cursor's row or column, one letter after another.
void sayrow(cell at);
void saycolumn(cell at);
// The time left, or once the solution is submitted the time taken.
void saytime(int tleft, bool submitted);
// What a pick or drop of the cells changed: "B picked", "4 letters
// picked: B A R E", "B dropped".
void saypicks(const std::vector<cell>& cells, bool picked);
// The letter jump found no cell holding letter, or only the one at the cursor.
void saynoletter(char letter);
void sayonlyletter(cell at);
// The three counts and the score, in that order: the clock says the time
// taken just before them.
void sayresult(const tally& score, scorefate fate);
// The score line again, once a waiting score is recorded.
void sayscoreline(const tally& score, scorefate fate);
