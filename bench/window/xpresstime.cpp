// Real-window timing without a screenshot tool in the loop: XTest clicks,
// and a press timed until some pixels of the window hold given colours.
// Usage:
//   xpresstime click <window> x y [x y ...]
//   xpresstime time <window> x y timeout_s px,py=rrggbb [px,py=rrggbb ...]
//   xpresstime key <window> keysym timeout_s px,py=rrggbb [px,py=rrggbb ...]
//   xpresstime change <window> timeout_s x y w h
//   xpresstime start timeout_s px,py=rrggbb [...] -- command [argument ...]
//   xpresstime burst <window> gap_ms timeout_s px,py=rrggbb [...] -- keysym [...]
//   xpresstime settle <window> gap_ms quiet_ms x y w h -- keysym [...]
// "time" presses at (x, y), then reads the condition pixels every
// millisecond; it prints the milliseconds from the press until all of them
// hold at once, or fails after the timeout. "key" does the same for a key
// (an X keysym name such as Right or space) typed into the focused window.
// "change" reads the w x h area at (x, y) every millisecond and prints the
// wall-clock time, in seconds since the epoch, at which it first differs
// from how it was at the start. "start" runs the command and prints the
// milliseconds from its start until its process's window is shown, then
// until the condition pixels hold in it; then it kills the command.
// "burst" types the keys gap_ms apart, as a fast typist or a held key's
// repeat does, and prints the milliseconds from the last key until all the
// condition pixels hold: how far the game fell behind the keys. "settle"
// types them alike and prints the milliseconds from the last key to the
// last change of the w x h area at (x, y), once it has kept still for
// quiet_ms: for a program whose picture the caller cannot foretell.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Condition {
  int x, y;
  unsigned long rgb;
};

struct Target {
  Display* display;
  Window window;
};

// Moves the pointer to a window point and clicks the left button there.
void press(const Target& t, int x, int y) {
  XWarpPointer(t.display, None, t.window, 0, 0, 0, 0, x, y);
  XTestFakeButtonEvent(t.display, 1, True, CurrentTime);
  XFlush(t.display);
}

void release(const Target& t) {
  XTestFakeButtonEvent(t.display, 1, False, CurrentTime);
  XFlush(t.display);
}

unsigned long pixelAt(const Target& t, int x, int y) {
  XImage* image = XGetImage(t.display, t.window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return ~0ul;
  unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFFul;
  XDestroyImage(image);
  return value;
}

bool allHold(const Target& t, const std::vector<Condition>& conditions) {
  for (const Condition& c : conditions) {
    if (pixelAt(t, c.x, c.y) != c.rgb) return false;
  }
  return true;
}

bool parseCondition(const char* text, Condition& c) {
  return std::sscanf(text, "%d,%d=%lx", &c.x, &c.y, &c.rgb) == 3;
}

int clickAll(const Target& t, int argc, char** argv) {
  for (int i = 0; i + 1 < argc; i += 2) {
    press(t, std::atoi(argv[i]), std::atoi(argv[i + 1]));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    release(t);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  XSync(t.display, False);
  return 0;
}

bool parseConditions(int argc, char** argv, std::vector<Condition>& conditions) {
  for (int i = 0; i < argc; ++i) {
    Condition c{};
    if (!parseCondition(argv[i], c)) return false;
    conditions.push_back(c);
  }
  return true;
}

// Prints the milliseconds from pressed until every condition holds.
int timeUntil(const Target& t, Clock::time_point pressed, std::chrono::duration<double> timeout,
              const std::vector<Condition>& conditions) {
  while (!allHold(t, conditions)) {
    if (Clock::now() - pressed > timeout) {
      std::fprintf(stderr, "xpresstime: the pixels never held\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::chrono::duration<double, std::milli> took = Clock::now() - pressed;
  std::printf("%.1f\n", took.count());
  return 0;
}

int timePress(const Target& t, int argc, char** argv) {
  std::vector<Condition> conditions;
  if (argc < 4 || !parseConditions(argc - 3, argv + 3, conditions)) return 2;
  int x = std::atoi(argv[0]), y = std::atoi(argv[1]);
  XWarpPointer(t.display, None, t.window, 0, 0, 0, 0, x, y);
  XSync(t.display, False);
  auto pressed = Clock::now();
  press(t, x, y);
  release(t);
  return timeUntil(t, pressed, std::chrono::duration<double>(std::atof(argv[2])), conditions);
}

int timeKey(const Target& t, int argc, char** argv) {
  std::vector<Condition> conditions;
  if (argc < 3 || !parseConditions(argc - 2, argv + 2, conditions)) return 2;
  KeyCode code = XKeysymToKeycode(t.display, XStringToKeysym(argv[0]));
  if (code == 0) return 2;
  auto pressed = Clock::now();
  XTestFakeKeyEvent(t.display, code, True, CurrentTime);
  XTestFakeKeyEvent(t.display, code, False, CurrentTime);
  XFlush(t.display);
  return timeUntil(t, pressed, std::chrono::duration<double>(std::atof(argv[1])), conditions);
}

// The keys named by their keysyms; empty when one has no key.
std::vector<KeyCode> keyCodes(const Target& t, int count, char** names) {
  std::vector<KeyCode> codes;
  for (int i = 0; i < count; ++i) {
    KeyCode code = XKeysymToKeycode(t.display, XStringToKeysym(names[i]));
    if (code == 0) return {};
    codes.push_back(code);
  }
  return codes;
}

// Each key pressed and let go gapMs after the one before, on a schedule
// from the first, so a slow send does not push the later ones back.
void typeKeys(const Target& t, const std::vector<KeyCode>& codes, double gapMs) {
  auto gap = std::chrono::duration<double, std::milli>(gapMs);
  auto began = Clock::now();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    std::this_thread::sleep_until(began + std::chrono::duration_cast<Clock::duration>(gap * i));
    XTestFakeKeyEvent(t.display, codes[i], True, CurrentTime);
    XTestFakeKeyEvent(t.display, codes[i], False, CurrentTime);
    XFlush(t.display);
  }
}

int timeBurst(const Target& t, int argc, char** argv) {
  int dashes = 2;
  while (dashes < argc && std::strcmp(argv[dashes], "--") != 0) ++dashes;
  std::vector<Condition> conditions;
  if (dashes + 1 >= argc || !parseConditions(dashes - 2, argv + 2, conditions)) return 2;
  std::vector<KeyCode> codes = keyCodes(t, argc - dashes - 1, argv + dashes + 1);
  if (codes.empty()) return 2;
  typeKeys(t, codes, std::atof(argv[0]));
  return timeUntil(t, Clock::now(), std::chrono::duration<double>(std::atof(argv[1])), conditions);
}

// The area's pixels, row by row; empty when the window cannot be read.
std::vector<unsigned long> areaAt(const Target& t, int x, int y, int w, int h) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(t.display, t.window, x, y, w, h, AllPlanes, ZPixmap);
  if (!image) return pixels;
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) pixels.push_back(XGetPixel(image, column, row));
  }
  XDestroyImage(image);
  return pixels;
}

int timeChange(const Target& t, int argc, char** argv) {
  if (argc != 5) return 2;
  auto timeout = std::chrono::duration<double>(std::atof(argv[0]));
  int x = std::atoi(argv[1]), y = std::atoi(argv[2]), w = std::atoi(argv[3]),
      h = std::atoi(argv[4]);
  auto began = Clock::now();
  std::vector<unsigned long> before = areaAt(t, x, y, w, h);
  if (before.empty()) return 1;
  for (;;) {
    std::vector<unsigned long> now = areaAt(t, x, y, w, h);
    if (now.empty()) return 1;
    if (now != before) break;
    if (Clock::now() - began > timeout) {
      std::fprintf(stderr, "xpresstime: the area never changed\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::chrono::duration<double> since = std::chrono::system_clock::now().time_since_epoch();
  std::printf("%.6f\n", since.count());
  return 0;
}

int timeSettle(const Target& t, int argc, char** argv) {
  if (argc < 8 || std::strcmp(argv[6], "--") != 0) return 2;
  auto quiet = std::chrono::milliseconds(std::atoi(argv[1]));
  int x = std::atoi(argv[2]), y = std::atoi(argv[3]), w = std::atoi(argv[4]),
      h = std::atoi(argv[5]);
  std::vector<KeyCode> codes = keyCodes(t, argc - 7, argv + 7);
  if (codes.empty()) return 2;
  std::vector<unsigned long> last = areaAt(t, x, y, w, h);
  typeKeys(t, codes, std::atof(argv[0]));
  auto lastKey = Clock::now(), changed = lastKey;
  while (Clock::now() - changed < quiet && Clock::now() - lastKey < quiet * 20) {
    std::vector<unsigned long> now = areaAt(t, x, y, w, h);
    if (now.empty()) return 1;
    if (now != last) {
      last = std::move(now);
      changed = Clock::now();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::chrono::duration<double, std::milli> behind = changed - lastKey;
  std::printf("%.1f\n", std::max(0.0, behind.count()));
  return 0;
}

// The shown top-level window of process pid, or None.
Window windowOf(Display* display, pid_t pid) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr, found = None;
  unsigned count = 0;
  Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && items == 1 && format == 32) {
      XWindowAttributes attributes;
      if (*reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid) &&
          XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.map_state == IsViewable)
        found = children[i];
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

int timeStart(Display* display, int argc, char** argv) {
  std::vector<Condition> conditions;
  int dashes = 1;
  while (dashes < argc && std::strcmp(argv[dashes], "--") != 0) ++dashes;
  if (dashes + 1 >= argc || !parseConditions(dashes - 1, argv + 1, conditions)) return 2;
  auto timeout = std::chrono::duration<double>(std::atof(argv[0]));
  auto began = Clock::now();
  pid_t child = fork();
  if (child == 0) {
    execvp(argv[dashes + 1], argv + dashes + 1);
    _exit(127);
  }
  Target t{display, None};
  while ((t.window = windowOf(display, child)) == None) {
    if (Clock::now() - began > timeout || waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "xpresstime: no window came up\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::chrono::duration<double, std::milli> shown = Clock::now() - began;
  std::printf("%.1f ", shown.count());
  int status = timeUntil(t, began, timeout, conditions);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: xpresstime click|time|key|change|burst|settle <window> ...\n"
                 "       xpresstime start timeout_s conditions -- command ...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "xpresstime: cannot open the display\n");
    return 1;
  }
  int event, error, major, minor;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "xpresstime: the X server has no XTest\n");
    return 1;
  }
  Target target{display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0))};
  std::string mode = argv[1];
  int status = mode == "start"    ? timeStart(display, argc - 2, argv + 2)
               : mode == "click"  ? clickAll(target, argc - 3, argv + 3)
               : mode == "time"   ? timePress(target, argc - 3, argv + 3)
               : mode == "key"    ? timeKey(target, argc - 3, argv + 3)
               : mode == "change" ? timeChange(target, argc - 3, argv + 3)
               : mode == "burst"  ? timeBurst(target, argc - 3, argv + 3)
               : mode == "settle" ? timeSettle(target, argc - 3, argv + 3)
                                  : 2;
  if (status == 2) std::fprintf(stderr, "xpresstime: bad arguments\n");
  XCloseDisplay(display);
  return status;
}
