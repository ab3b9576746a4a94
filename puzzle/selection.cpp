/*
 * Makes ten random numbers that all differ, used as word indexes here and as grid positions by
 * generategrid.
 */
#include "puzzle/puzzle.h"
#include "puzzle/random.h"

int* randomarray(int a[], int x) {
  for (int i = 0; i < 10; i++) a[i] = randombelow(x);
  return a;
}

int checkdup(const int a[]) {
  for (int i = 0; i < 9; i++)
    for (int j = i + 1; j < 10; j++)
      if (a[i] == a[j]) return j;
  return -1;
}

int* fixdup(int a[], int x) {
  // Each re-draw may repeat another entry, so the search starts over: 3, 7, 3 re-draws position 2,
  // and a new 7 there is caught next.
  for (int at = checkdup(a); at != -1; at = checkdup(a)) a[at] = randombelow(x);
  return a;
}

std::string* gettenwords(std::string chosen[], int x) {
  int a[10];
  fixdup(randomarray(a, 50), 50);
  switch (x) {
    case 1:
      return easywords(chosen, a);
    case 2:
      return medwords(chosen, a);
    case 3:
      return hardwords(chosen, a);
    default:
      return chosen;
  }
}
