/*
 * Supplies the text on levels and word alignments as a fixed table, which showhelp lays out and
 * keeps up until the player leaves.
 */
#include "help/help.h"
#include "help/helpscreen.h"

void showrules() {
  // A string's index sets its height, 170 + 16 * i, so the last, at index 21, stands at 506, above
  // the button at 550. The 15x15 grid and 10 words match the loops in drawboard.
  static const HelpLines rules = {
      "There are three levels in the game.",
      "In each level, 10 words are hidden in a 15x15 grid",
      "The words to be found are provided to the player",
      "",
      "In each level, the arrangement of the hidden words is different.",
      "The alignment of words in each level is unknown initially.",
      "",
      "The four possible alignments are:",
      "A. Left to Right  B. Right to Left  C. Up to Down  D. Down to Up",
      "",
      "Easy Level: ",
      "All words in either alignment A or in alignment C(only one of the two)",
      "Medium Level: ",
      " All words in either alignment B or in alignment D(only one of the two)",
      "Hard Level: ",
      "All words are arranged either horizonally or vertially",
      "i.e. A and B together or C and D together",
      "",
      "The first task is to find the alignment of the words.",
      "Once the first word is found, ",
      "the alignment of the other words is automatically obtained as above.",
      "Good Luck!",
  };
  showhelp("Description of levels:", rules);
}
