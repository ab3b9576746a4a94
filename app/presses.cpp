/*
 * Loops over polled events, dropping each that is no mouse press or falls outside the given box.
 */
#include "app/presses.h"

#include "gfx/canvas.h"

void waitforpressin(int left, int top, int right, int bottom) {
  XEvent e;
  canvas::screenReady();
  for (;;) {
    if (!canvas::checkEvent(e) || !canvas::mouseButtonPressEvent(e)) continue;
    int x = e.xbutton.x, y = e.xbutton.y;
    if (x >= left && x <= right && y >= top && y <= bottom) return;
  }
}
