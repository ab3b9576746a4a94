/*
 * Holds the expected content of the two explanation screens, each paired with the function that
 * runs it. Each accessor builds its description on the first call and then returns the same
 * object, so callers may keep its address for the whole run. The help tests take those addresses
 * as parameters, call run and compare the live shapes with heading and lines.
 */
#include "screen_texts.h"

#include "help/help.h"

const HelpScreen& levelscreen() {
  // The values follow the order of HelpScreen's fields: name, run, heading, lines. A local static
  // is ready whenever it is first asked for, whatever the order in which source files are
  // initialised.
  static const HelpScreen screen{
      "LevelDescription",
      showrules,
      "Description of levels:",
      {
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
      }};
  return screen;
}

const HelpScreen& howtoscreen() {
  // The array holds exactly 22 lines. A longer list would not compile, but a shorter one would be
  // filled up silently with empty strings, which the tests would then expect as blank lines at the
  // end. Empty entries count as places: removing one moves each later line up by 16.
  static const HelpScreen screen{
      "HowToPlay",
      howtoplay,
      "How to Play",
      {
          "You are given a maximum of 2 minutes to find the ten hidden words.",
          "Clicking on a letter in the wordsearch",
          "selects it as a part of your solution.",
          "Each correctly selected letter awards you 10 points",
          "",
          "Each wrongly selected letter deducts 3 points from your score",
          "For each letter that was not selected by you, but was a part of the",
          "solution, 2 points are deducted.",
          "For every second taken to solve the wordsearch, 1 point is deducted.",
          "",
          "The time left displayed below the wordsearch is updated every 10 seconds.",
          "During the process of updation, the mouse click may not be responsive. ",
          "Sorry for the inconvenience.",
          "",
          "On clicking the Submit Solution button,",
          "All correctly selected letters become green.",
          "All wrongly selected letters become red",
          "Letters which were part of the solution but not selected",
          "are marked in black.",
          "Your score is displayed on the screen.",
          "",
          "Good Luck!",
      }};
  return screen;
}
