// The table of the three best scores of each level, kept in "Highscores.txt".
#pragma once

// Places points for level among that level's three entries under the
// player's name and writes the table back.
void recordscore(int level, int points);

// The high-score viewer screen.
void highscores();
