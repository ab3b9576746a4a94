// Holds the X server grabbed, as a busy or stalled desktop can keep a
// starting program waiting on its display: no other client is served until
// standard input ends. Prints "grabbed" once the grab is in place.
// Usage: xgrab <&holder
#include <X11/Xlib.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "xgrab: cannot open the display\n");
    return 1;
  }
  XGrabServer(display);
  XSync(display, False);
  std::printf("grabbed\n");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  XUngrabServer(display);
  XCloseDisplay(display);
  return 0;
}
