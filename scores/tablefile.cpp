#include "scores/tablefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "scores/replacefile.h"

namespace {

bool fail(std::string& cause, const std::string& file, const std::string& why) {
  cause = file + ": " + why;
  return false;
}

bool readupto(int fd, std::string& text) {
  text.resize(maxtablebytes);
  std::size_t filled = 0;
  while (filled < text.size()) {
    ssize_t got = read(fd, text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  // A token cut by the limit could read as a different name or score.
  if (filled == maxtablebytes) text.resize(text.find_last_of(" \t\n\v\f\r") + 1);
  return true;
}

bool writable(const std::string& file, std::string& cause) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return fail(cause, file, std::strerror(errno));
  if ((info.st_mode & S_IWUSR) == 0) return fail(cause, file, "read-only (owner may not write)");
  if (access(file.c_str(), W_OK) != 0) return fail(cause, file, std::strerror(errno));
  return true;
}

}  // namespace

readstatus loadtable(const std::string& path, scoretable& table, std::string& cause) {
  table = scoretable{};
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return readstatus::missing;
  if (fd < 0) {
    fail(cause, path, std::strerror(errno));
    return readstatus::failed;
  }
  std::string text;
  bool read = readupto(fd, text);
  if (!read) fail(cause, path, std::strerror(errno));
  close(fd);
  if (!read) return readstatus::failed;
  table = readtable(text);
  return readstatus::read;
}

bool mayreplace(const std::string& path, std::string& cause) {
  if (!writable(folderof(path), cause)) return false;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 && errno == ENOENT) return true;
  return writable(path, cause);
}

std::string lockfilefor(const std::string& path) { return path + ".lock"; }

tablelock::tablelock(const std::string& path, std::string& cause) {
  std::string lockfile = lockfilefor(path);
  fd_ = open(lockfile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    fail(cause, lockfile, std::strerror(errno));
    return;
  }
  while (flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    fail(cause, lockfile, std::string("lock: ") + std::strerror(errno));
    close(fd_);
    fd_ = -1;
    return;
  }
}

tablelock::~tablelock() {
  if (fd_ >= 0) close(fd_);
}
