// Prints the X server's screen-saver state as the MIT-SCREEN-SAVER extension
// reports it: on, off, cycle or disabled. Usage: saverstate (DISPLAY set).
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "saverstate: cannot open the display\n");
    return 1;
  }
  int event = 0, error = 0;
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  if (!XScreenSaverQueryExtension(display, &event, &error) || !info ||
      !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info)) {
    std::fprintf(stderr, "saverstate: the server has no MIT-SCREEN-SAVER extension\n");
    return 1;
  }
  const char* names[] = {"off", "on", "cycle", "disabled"};
  std::puts(info->state <= ScreenSaverDisabled ? names[info->state] : "unknown");
  XFree(info);
  XCloseDisplay(display);
  return 0;
}
