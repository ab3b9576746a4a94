#include "scores/tablefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "scores/replacefile.h"
#include "scores/tablelink.h"

namespace {

bool fail(std::string& cause, const std::string& file, const std::string& why) {
  cause = file + ": " + why;
  return false;
}

const char* kindof(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

bool notregular(std::string& cause, const std::string& file, mode_t mode) {
  return fail(cause, file, std::string("not a regular file (") + kindof(mode) + ")");
}

enum class found { regular, missing, failed };

// Through a link, which tablefilefor has already taken or refused.
found lookup(const std::string& file, std::string& cause) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return found::missing;
    fail(cause, file, std::strerror(errno));
    return found::failed;
  }
  if (!S_ISREG(info.st_mode)) {
    notregular(cause, file, info.st_mode);
    return found::failed;
  }
  return found::regular;
}

// The look before the open keeps devices from being opened at all; the
// non-blocking open and the look after it catch a FIFO or device swapped in
// between, which a plain open would wait on for ever.
int openregular(const std::string& file, int flags, std::string& cause) {
  int fd = open(file.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    fail(cause, file, std::strerror(errno));
    return -1;
  }
  struct stat info {};
  bool looked = fstat(fd, &info) == 0;
  if (looked && S_ISREG(info.st_mode)) return fd;
  if (looked) {
    notregular(cause, file, info.st_mode);
  } else {
    fail(cause, file, std::strerror(errno));
  }
  close(fd);
  return -1;
}

// The reader keeps only a few bytes of a line, so a file of any size is read
// in this much memory, and only as far as its ninth entry.
bool readinto(int fd, tablereader& reader) {
  char chunk[64 * 1024];
  while (!reader.full()) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    reader.feed(std::string_view(chunk, static_cast<std::size_t>(got)));
  }
  return true;
}

bool writable(const std::string& file, std::string& cause) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return fail(cause, file, std::strerror(errno));
  if ((info.st_mode & S_IWUSR) == 0) return fail(cause, file, "read-only (owner may not write)");
  if (access(file.c_str(), W_OK) != 0) return fail(cause, file, std::strerror(errno));
  return true;
}

bool issymlink(const std::string& file) {
  struct stat info {};
  return lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A lock file made for an existing table takes the table's permission bits
// and, where the player may set it, its group, so that whoever may read the
// table may also open the lock.
void matchtable(int fd, const std::string& path) {
  struct stat table {};
  if (stat(path.c_str(), &table) != 0) return;
  (void)!fchown(fd, static_cast<uid_t>(-1), table.st_gid);  // else the player's own group
  fchmod(fd, table.st_mode & 0666);
}

// flock needs no write access, so the lock file is opened read-only and one
// made by another player still serves. -1 with errno on failure.
int openlockfile(const std::string& lockfile, const std::string& path, bool cancreate) {
  const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (cancreate) {
    int made = open(lockfile.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (made >= 0) matchtable(made, path);
    if (made >= 0 || errno != EEXIST) return made;
  }
  return open(lockfile.c_str(), flags);
}

bool isregular(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// Where there is no lock file to be had, or something other than a regular
// file is planted in its place, the table itself carries the lock and is then
// written in place, so that it stays the file that is locked. Only a failure
// to open a lock file that is there is a failure.
int tablelock::openlock(const std::string& path, writeway way, std::string& cause) {
  std::string lockfile = lockfilefor(path);
  std::string ignored;
  bool cancreate = way == writeway::replace || writable(folderof(path), ignored);
  int fd = openlockfile(lockfile, path, cancreate);
  if (fd >= 0 && isregular(fd)) return fd;
  bool planted = fd >= 0 || errno == ELOOP;
  if (fd >= 0) close(fd);
  if (!planted && cancreate) {
    fail(cause, lockfile, std::strerror(errno));
    return -1;
  }
  ontable_ = true;
  return openregular(path, O_RDONLY | O_CREAT | O_NOFOLLOW, cause);
}

readstatus loadtable(const std::string& link, scoretable& table, std::string& cause) {
  table = scoretable{};
  std::string path;
  if (!tablefilefor(link, path, cause)) return readstatus::failed;
  found state = lookup(path, cause);
  if (state != found::regular)
    return state == found::missing ? readstatus::missing : readstatus::failed;
  int fd = openregular(path, O_RDONLY, cause);
  if (fd < 0) return readstatus::failed;
  tablereader reader;
  bool read = readinto(fd, reader);
  if (!read) fail(cause, path, std::strerror(errno));
  close(fd);
  if (!read) return readstatus::failed;
  table = reader.finish();
  return readstatus::read;
}

writeway waytowrite(const std::string& path, std::string& cause) {
  found state = lookup(path, cause);
  if (state == found::failed) return writeway::refused;
  if (state == found::regular && !writable(path, cause)) return writeway::refused;
  std::string foldercause;
  if (writable(folderof(path), foldercause)) return writeway::replace;
  if (state == found::missing) {
    cause = foldercause;
    return writeway::nowhere;
  }
  if (issymlink(path)) {
    fail(cause, path, "a symbolic link in a read-only folder, not written through");
    return writeway::refused;
  }
  return writeway::inplace;
}

bool savetable(const std::string& path, const std::string& text, writeway way, std::string& cause) {
  if (way == writeway::inplace) return rewriteinplace(path, text, cause);
  replaceresult replaced = replacefile(path, text, cause);
  if (replaced == replaceresult::impossible && lookup(path, cause) == found::regular) {
    return rewriteinplace(path, text, cause);
  }
  return replaced == replaceresult::replaced;
}

std::string lockfilefor(const std::string& path) { return path + ".lock"; }

tablelock::tablelock(const std::string& path, writeway way, lockpause pause, std::string& cause) {
  fd_ = openlock(path, way, cause);
  if (fd_ < 0) return;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(lockwaitseconds);
  for (;;) {
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      fail(cause, lockfilefor(path), std::string("lock: ") + std::strerror(errno));
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      cause = lockbusycause;
      break;
    }
    if (pause) pause();
  }
  close(fd_);
  fd_ = -1;
}

tablelock::~tablelock() {
  if (fd_ >= 0) close(fd_);
}
