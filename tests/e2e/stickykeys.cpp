// Turns the X server's Sticky Keys on or off, as a desktop's accessibility
// settings do: with them on, a Shift pressed and let go is latched for the
// next key. Usage: stickykeys on|off; exits 0 once the server has it.
#include <X11/XKBlib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "on") != 0 && std::strcmp(argv[1], "off") != 0)) {
    std::fprintf(stderr, "usage: stickykeys on|off\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "stickykeys: cannot open the display\n");
    return 1;
  }
  bool on = std::strcmp(argv[1], "on") == 0;
  Bool sent = XkbChangeEnabledControls(display, XkbUseCoreKbd, XkbStickyKeysMask,
                                       on ? XkbStickyKeysMask : 0);
  XSync(display, False);
  XCloseDisplay(display);
  return sent ? 0 : 1;
}
