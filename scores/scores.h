// The table of the three best scores of each level, kept in "Highscores.txt".
#pragma once

// Places points for level among that level's three entries under the
// player's name and writes the table back. Waits a moment for a lock that
// another game holds while it writes; a lock kept longer leaves the score
// waiting, with nothing written.
void recordscore(int level, int points);

// The score of the last recordscore found the table's lock kept by another
// process, and is not recorded yet.
bool scorewaiting();

// The score of the last recordscore, or of its retry, is not recorded: there
// is no table and none can be made, or the retry found a table it may not
// write.
bool scorelost();

// Tries a waiting score once more, without waiting for the lock; false while
// it still waits.
bool retryscore();

// Gives up a waiting score, saying so on standard error, when the result it
// waited on is left.
void dropwaitingscore();

// The high-score viewer screen.
void highscores();
