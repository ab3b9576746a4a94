#pragma once

// The command line takes only --help and --version, as GNU programs do.
// Returns the exit status when the program is to end without a window,
// or -1 when the game is to start.
int answercommandline(int argc, char* argv[]);
