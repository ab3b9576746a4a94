// Prints where the game places its 500x600 picture in a window of the given
// device pixels, as "scale x y", from the kit's own placement code, so the
// real-window tests aim where the game draws. Usage: place_picture W H
#include <cstdio>
#include <cstdlib>

#include "gfx/placement.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: place_picture WIDTH HEIGHT\n");
    return 2;
  }
  auto at = canvas::detail::fitPicture(std::atoi(argv[1]), std::atoi(argv[2]), 500, 600);
  std::printf("%.9g %d %d\n", at.scale, at.x, at.y);
  return 0;
}
