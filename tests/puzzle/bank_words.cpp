/*
 * Reads a level's fifty words in index order, ten to each call of its copy function; a level
 * outside 1 to 3 gives fifty empty strings.
 */
#include "tests/puzzle/bank_words.h"

#include "puzzle/puzzle.h"

std::vector<std::string> bankwords(int level) {
  std::vector<std::string> bank;
  for (int first = 0; first < 50; first += 10) {
    int a[10];
    for (int i = 0; i < 10; i++) a[i] = first + i;
    std::string ten[10];
    if (level == 1) easywords(ten, a);
    if (level == 2) medwords(ten, a);
    if (level == 3) hardwords(ten, a);
    bank.insert(bank.end(), ten, ten + 10);
  }
  return bank;
}
