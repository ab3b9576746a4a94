/*
 * Keeps a box and its label on one centre, shown and hidden together.
 */
#include "widgets/button.h"

#include <utility>

Button::Button(int x, int y, std::string c) : Button(x, y, 200, 50, std::move(c)) {}

// r is declared before t, so the label is built last.
Button::Button(int x, int y, int l, int b, std::string c) : r(x, y, l, b), t(x, y, c) {
  r.setRole(canvas::Role::PushButton);
}

void Button::hide() {
  r.hide();
  t.hide();
}

void Button::show() {
  r.show();
  t.show();
}
