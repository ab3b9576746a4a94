// Preloaded into the game: raises a signal in the game itself in the middle
// of one step of writing the score table, so that a test sees what the
// signal does there. LETRIVO_SIGNAL_AT="<step> <signal number>", the step
// one of: opentemp (just after the new table's file is made), write, fsync
// (just before those calls on it), rename (just before it replaces the
// table). The signal is raised once.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

char wanted[16];
int signalnumber = 0;
int tempfd = -1;

bool parsed() {
  static bool done = false;
  if (!done) {
    done = true;
    const char* at = std::getenv("LETRIVO_SIGNAL_AT");
    if (!at || std::sscanf(at, "%15s %d", wanted, &signalnumber) != 2) signalnumber = 0;
  }
  return signalnumber != 0;
}

bool istemp(const char* path) { return path && std::strstr(path, "Highscores.txt.new-"); }

void raiseat(const char* step) {
  if (!parsed() || std::strcmp(step, wanted) != 0) return;
  int number = signalnumber;
  signalnumber = 0;
  raise(number);
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int opened(const char* path, int fd) {
  if (fd >= 0 && istemp(path)) {
    tempfd = fd;
    raiseat("opentemp");
  }
  return fd;
}

mode_t modeof(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = modeof(flags, args);
  va_end(args);
  static auto real = next<int (*)(const char*, int, ...)>("open");
  return opened(path, real(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = modeof(flags, args);
  va_end(args);
  static auto real = next<int (*)(const char*, int, ...)>("open64");
  return opened(path, real(path, flags, mode));
}

ssize_t write(int fd, const void* bytes, size_t count) {
  if (fd >= 0 && fd == tempfd) raiseat("write");
  static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  return real(fd, bytes, count);
}

int fsync(int fd) {
  if (fd >= 0 && fd == tempfd) raiseat("fsync");
  static auto real = next<int (*)(int)>("fsync");
  return real(fd);
}

int rename(const char* from, const char* to) {
  if (istemp(from)) raiseat("rename");
  static auto real = next<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}
}
