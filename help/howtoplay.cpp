/*
 * Supplies the scoring and timing text as a fixed table and hands it to showhelp, which returns
 * once the player goes back.
 */
#include "help/help.h"
#include "help/helpscreen.h"

void howtoplay() {
  // Built on the first call and kept. A 23rd string would not compile, and a missing one leaves an
  // empty row at the bottom. The 2 minutes and the 10-second updates repeat what play/clock.cpp
  // does, so change them together.
  static const HelpLines rules = {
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
  };
  showhelp("How to Play", rules);
}
