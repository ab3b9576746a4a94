// The game's one widget: a box with a centred label. It has no hit test;
// each screen compares presses with the box it built.
#pragma once

#include <string>

#include "gfx/canvas.h"

struct Button {
  Rectangle r;  // the box
  Text t;       // the label, above the box

  Button(int x, int y, std::string c);                // a 200 by 50 box centred on (x, y)
  Button(int x, int y, int l, int b, std::string c);  // an l by b box centred on (x, y)
  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;

  void hide();
  void show();
};
