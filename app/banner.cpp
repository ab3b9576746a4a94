#include "app/banner.h"

#include "gfx/canvas.h"

namespace {

constexpr int growthsteps = 14;
constexpr int blinks = 4;
// Fourteen turns of this size bring each spoke just short of two full turns,
// so the two spokes end as a cross inside the joined wheel.
constexpr double spoketurn = 0.8975;

struct Wheels {
  Circle c1{40, 175, 10};
  Circle c2{460, 175, 10};
  Line l1{40, 165, 40, 185};
  Line l2{450, 175, 470, 175};
};

// One step of the wheels rolling towards each other while they grow.
void rollwheels(Wheels& w, int color) {
  w.c1.scale(1.1);
  w.c2.scale(1.1);
  w.c1.setColor(color);
  w.c2.setColor(color);
  w.l1.scale(1.1);
  w.l2.scale(1.1);
  w.l1.setColor(color);
  w.l2.setColor(color);
  w.l1.rotate(spoketurn);
  w.l2.rotate(-spoketurn);
  w.c1.move(15, 0);
  w.l1.move(15, 0);
  w.c2.move(-15, 0);
  w.l2.move(-15, 0);
}

void blinkwheels(Wheels& w) {
  for (int i = 0; i < blinks; ++i) {
    w.c1.show();
    w.c2.show();
    w.l1.show();
    w.l2.show();
    canvas::wait(0.1);
    w.c1.hide();
    w.c2.hide();
    w.l1.hide();
    w.l2.hide();
  }
}

}  // namespace

void design() {
  Text t(250, 75, "Welcome to Letrivo!");
  Rectangle design(250, 75, 170, 25);
  Wheels wheels;

  // Colours run 1 to 14 so that no frame is drawn in black or in the white
  // of the background.
  for (int i = 1; i <= growthsteps; ++i) {
    design = Rectangle(250, 75, 170 + 5 * i, 25 + 5 * i);
    design.setColor(i);
    t.setColor(15 - i);
    rollwheels(wheels, 15 - i);
    design.imprint();
  }
  blinkwheels(wheels);
  // Only the imprints outlive this call; the wheels were never imprinted.
  t.imprint();
}
