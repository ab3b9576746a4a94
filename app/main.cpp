#include "app/banner.h"
#include "app/menu.h"
#include "gfx/canvas.h"
#include "help/help.h"
#include "play/common.h"
#include "play/play.h"
#include "scores/scores.h"

int main() {
  canvas::initCanvas("Letrivo", 500, 600);
  quitready ready;  // before the first step that can run out of memory
  design();
  return runmenu({playgame, showrules, howtoplay, highscores});
}
