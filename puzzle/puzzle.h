// One puzzle at a time: ten words hidden in a 15 by 15 grid.
#pragma once

#include <cstdint>
#include <string>

extern char grid[15][15];          // shown letters, indexed [row][column]
extern char gridsolution[15][15];  // word letters, '#' elsewhere
extern std::string words[10];      // in the order drawn and placed

// Builds a whole puzzle for level 1 Easy, 2 Medium or 3 Hard, seeded from the calendar clock.
void getgrid(int level);
// The same build from a given seed: one seed names one puzzle on every platform.
void buildpuzzle(int level, std::uint64_t seed);

// The banks of 50 words: chosen[i] becomes the word at index a[i], for i = 0 to 9.
std::string* easywords(std::string chosen[], const int a[]);
std::string* medwords(std::string chosen[], const int a[]);
std::string* hardwords(std::string chosen[], const int a[]);

// Ten draws below x into a; they may repeat.
int* randomarray(int a[], int x);
// Position (1 to 9) of the later entry of the first equal pair, or -1 when all ten differ.
int checkdup(const int a[]);
// Re-draws below x the later entry of each equal pair until all ten differ; x at least 10.
int* fixdup(int a[], int x);
// Ten distinct words of level x; any other level leaves chosen as it was.
std::string* gettenwords(std::string chosen[], int x);

// Lays the ten words into board (all '#') by the level's direction rule. Always 0.
int generategrid(int level, char board[15][15], const std::string chosen[]);
// Writes word along line y from start x: align 0 forward, 1 backward; align2 0 row, 1 column.
// A start that does not fit is re-drawn below 15 until it does.
void WordsIntoGrid(char board[15][15], int align, int align2, std::string word, int x, int y);
// Fills the shared grid: the letters of solution, a random capital in every '#' cell.
void hashtorandom(const char solution[15][15]);
