/*
 * Settles what the arguments ask for before any window opens; with none, -1 lets the game start.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const usage =
    "Usage: letrivo [--help | --version]\n"
    "Find ten words hidden in a grid of letters before two minutes run out.\n"
    "The high scores are kept in Highscores.txt in the current folder.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int answercommandline(int argc, char* argv[]) {
  if (argc < 2) return -1;
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("letrivo %s\n", LETRIVO_VERSION);
    return 0;
  }
  // Anything else, even --help followed by another argument, gets the usage on stderr and status
  // 2.
  std::fputs(usage, stderr);
  return 2;
}
