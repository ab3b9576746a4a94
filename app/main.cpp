#include "app/banner.h"
#include "app/command_line.h"
#include "app/menu.h"
#include "common/common.h"
#include "gfx/canvas.h"
#include "help/help.h"
#include "play/play.h"
#include "scores/scores.h"

int main(int argc, char* argv[]) {
  canvas::endOnSignals();
  if (int status = answercommandline(argc, argv); status >= 0) return status;
  canvas::initCanvas("Letrivo", 500, 600);
  quitready ready;  // before the first step that can run out of memory
  design();
  return runmenu({playgame, showrules, howtoplay, highscores});
}
