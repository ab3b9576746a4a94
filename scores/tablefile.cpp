#include "scores/tablefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "scores/replacefile.h"

namespace {

using steadyclock = std::chrono::steady_clock;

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

bool sameinode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A folder that its group may write is that group's to share: a file made
// there takes the folder's group, where the player may give it, and the
// group may then read and write it whatever the player's umask, so that the
// next member of the group is not shut out.
void sharewithfolder(int fd, const std::string& file) {
  struct stat folder {};
  if (stat(folderof(file).c_str(), &folder) != 0 || (folder.st_mode & S_IWGRP) == 0) return;
  (void)!fchown(fd, static_cast<uid_t>(-1), folder.st_gid);  // else the player's own group
  struct stat made {};
  if (fstat(fd, &made) == 0 && made.st_gid == folder.st_gid) {
    fchmod(fd, (made.st_mode & 07777) | S_IRGRP | S_IWGRP);
  }
}

enum class opened { ok, missing, changed, nospace, failed };

// The file system has no room for a new file, not even an empty one.
bool outofroom(int error) { return error == ENOSPC || error == EDQUOT; }

constexpr int openflags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Makes the missing table, empty; some other game may have been quicker.
opened createtable(const tablepath& at, int flags, int& fd, std::string& cause) {
  fd = open(at.file.c_str(), flags | O_CREAT | O_EXCL | openflags, 0666);
  if (fd >= 0) {
    sharewithfolder(fd, at.file);
    return opened::ok;
  }
  if (errno == EEXIST) return opened::changed;
  bool full = outofroom(errno);
  fail(cause, at.file, std::strerror(errno));
  return full ? opened::nospace : opened::failed;
}

// Opens the file that tablefilefor looked at, and only that one: never
// through a link, and never another file put in its place since the look
// (changed: the caller looks again). The look before the open keeps
// devices from being opened at all; the non-blocking open keeps a FIFO
// swapped in from blocking it for ever. With O_CREAT a missing table is made.
opened openlooked(const tablepath& at, int flags, int& fd, struct stat& info, std::string& cause) {
  fd = -1;
  if (!at.exists) {
    if ((flags & O_CREAT) == 0) return opened::missing;
    opened made = createtable(at, flags & ~O_CREAT, fd, cause);
    if (made == opened::ok) fstat(fd, &info);
    return made;
  }
  if (S_ISLNK(at.seen.st_mode)) return opened::changed;  // put there after the link was taken
  if (!S_ISREG(at.seen.st_mode)) {
    notregular(cause, at.file, at.seen.st_mode);
    return opened::failed;
  }
  fd = open(at.file.c_str(), (flags & ~O_CREAT) | openflags);
  if (fd < 0) {
    if (errno == ELOOP || errno == ENOENT) return opened::changed;
    fail(cause, at.file, std::strerror(errno));
    return opened::failed;
  }
  if (fstat(fd, &info) != 0 || !sameinode(info, at.seen)) {
    close(fd);
    fd = -1;
    return opened::changed;
  }
  return opened::ok;
}

opened opentable(const std::string& path, int flags, int& fd, tablepath& at, struct stat& info,
                 std::string& cause) {
  if (!tablefilefor(path, at, cause)) return opened::failed;
  return openlooked(at, flags, fd, info, cause);
}

// The table at path is still the file locked, the same way reached.
bool stillthetable(const std::string& path, const std::string& file, const struct stat& info) {
  tablepath now;
  std::string ignored;
  return tablefilefor(path, now, ignored) && now.exists && now.file == file &&
         sameinode(now.seen, info);
}

// The reader keeps only a few bytes of a line, so a file of any size is read
// in this much memory, and only as far as its ninth entry or the reading's
// limit, whichever comes first.
bool readinto(int fd, tablereader& reader) {
  char chunk[64 * 1024];
  while (!reader.done()) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    reader.feed(std::string_view(chunk, static_cast<std::size_t>(got)));
  }
  return true;
}

// Only under the lock: no game then writes the file.
void unlinkifempty(const std::string& file, int fd) {
  struct stat now {};
  if (fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && now.st_size == 0) unlink(file.c_str());
}

bool readfrom(int fd, const std::string& file, scoretable& table, std::string& cause) {
  tablereader reader;
  if (!readinto(fd, reader)) return fail(cause, file, std::strerror(errno));
  table = reader.finish();
  return true;
}

bool writable(const std::string& file, std::string& cause) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return fail(cause, file, std::strerror(errno));
  if ((info.st_mode & S_IWUSR) == 0) return fail(cause, file, "read-only (owner may not write)");
  if (access(file.c_str(), W_OK) != 0) return fail(cause, file, std::strerror(errno));
  return true;
}

// A lock file made for an existing table takes the table's permission bits
// and, where the player may set it, its group, so that whoever may read the
// table may also open the lock.
void matchtable(int fd, const tablepath& at) {
  if (!at.exists) return sharewithfolder(fd, at.file);
  (void)!fchown(fd, static_cast<uid_t>(-1), at.seen.st_gid);  // else the player's own group
  fchmod(fd, at.seen.st_mode & 0666);
}

bool isregular(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// flock needs no write access, so the lock file is opened read-only and one
// made by another player still serves. -1 where there is none to be had: a
// lock file that cannot be made or opened, or is not a regular file, leaves
// the lock to the table itself.
int openlockfile(const tablepath& at, bool cancreate) {
  const std::string lockfile = lockfilefor(at.file);
  const int flags = O_RDONLY | openflags;
  if (cancreate) {
    int made = open(lockfile.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (made >= 0) matchtable(made, at);
    if (made >= 0 || errno != EEXIST) return made;
  }
  int fd = open(lockfile.c_str(), flags);
  if (fd >= 0 && !isregular(fd)) {
    close(fd);
    return -1;
  }
  return fd;
}

// Tries the lock until it is had or the time is up; false with cause.
bool waitforlock(int fd, steadyclock::time_point until, lockpause pause, std::string& cause) {
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return fail(cause, "lock", std::strerror(errno));
    if (steadyclock::now() >= until) {
      cause = lockbusycause;
      return false;
    }
    if (pause) pause();
  }
}

}  // namespace

readstatus loadtable(const std::string& path, scoretable& table, std::string& cause) {
  table = scoretable{};
  tablepath at;
  struct stat info {};
  int fd = -1;
  opened state = opened::changed;
  // Each try that finds the table changed has seen another game replace it.
  for (int tries = 0; state == opened::changed && tries < 1000; ++tries) {
    state = opentable(path, O_RDONLY, fd, at, info, cause);
  }
  if (state == opened::missing) return readstatus::missing;
  if (state == opened::changed) fail(cause, at.file, "changed each time it was opened");
  if (state != opened::ok) return readstatus::failed;
  bool read = readfrom(fd, at.file, table, cause);
  close(fd);
  return read ? readstatus::read : readstatus::failed;
}

writeway waytowrite(const tablepath& at, std::string& cause) {
  if (at.exists && !S_ISREG(at.seen.st_mode)) {
    notregular(cause, at.file, at.seen.st_mode);
    return writeway::refused;
  }
  if (at.exists && !writable(at.file, cause)) return writeway::refused;
  std::string foldercause;
  if (writable(folderof(at.file), foldercause)) return writeway::replace;
  if (!at.exists) {
    cause = foldercause;
    return writeway::nowhere;
  }
  return writeway::inplace;
}

bool readlocked(const tablelock& lock, scoretable& table, std::string& cause) {
  return readfrom(lock.table(), lock.file(), table, cause);
}

bool savetable(const tablelock& lock, const std::string& text, writeway way, std::string& cause) {
  if (way == writeway::inplace) return rewriteinplace(lock.file(), lock.info(), text, cause);
  replaceresult replaced = replacefile(lock.file(), lock.info(), text, cause);
  if (replaced == replaceresult::impossible) {
    return rewriteinplace(lock.file(), lock.info(), text, cause);
  }
  return replaced == replaceresult::replaced;
}

std::string lockfilefor(const std::string& path) { return path + ".lock"; }

tablelock::tablelock(const std::string& path, writeway way, lockpause pause, double waitseconds,
                     std::string& cause) {
  auto until = steadyclock::now() + std::chrono::duration_cast<steadyclock::duration>(
                                        std::chrono::duration<double>(waitseconds));
  tablepath at;
  if (!tablefilefor(path, at, cause)) return;
  std::string ignored;
  lockfile_ = openlockfile(at, way == writeway::replace || writable(folderof(at.file), ignored));
  if (lockfile_ >= 0 && at.exists) passlockfileif(at.seen);
  if (lockfile_ >= 0 && !waitforlock(lockfile_, until, pause, cause)) {
    if (cause == lockbusycause) {
      state_ = lockstate::busy;
    } else {
      cause = lockfilefor(at.file) + ": " + cause;
    }
    return;
  }
  if (locktable(path, way, until, pause, cause)) {
    state_ = lockstate::held;
  } else if (lockfile_ >= 0) {
    close(lockfile_);
    lockfile_ = -1;
  }
}

// A lock file that is the table itself, through a hard link, is no lock file:
// its lock and the table's are one, so holding it would keep this game from
// the table's own lock for ever.
void tablelock::passlockfileif(const struct stat& table) {
  struct stat lock {};
  if (fstat(lockfile_, &lock) != 0 || !sameinode(lock, table)) return;
  close(lockfile_);
  lockfile_ = -1;
}

// A table that another game keeps replacing between this game's open and its
// lock is tried a few times over, however short the wait.
bool tablelock::locktable(const std::string& path, writeway way, steadyclock::time_point until,
                          lockpause pause, std::string& cause) {
  const int flags = O_RDONLY | (way == writeway::replace ? O_CREAT : 0);
  for (int tries = 1;; ++tries) {
    tablepath at;
    int fd = -1;
    opened state = opentable(path, flags, fd, at, info_, cause);
    if (state == opened::missing) return fail(cause, at.file, std::strerror(ENOENT));
    if (state == opened::nospace) state_ = lockstate::nowhere;
    if (state == opened::failed || state == opened::nospace) return false;
    if (state == opened::ok) {
      if (lockfile_ >= 0) passlockfileif(info_);
      if (!waitforlock(fd, until, pause, cause)) {
        close(fd);
        if (cause == lockbusycause) {
          state_ = lockstate::busy;
        } else {
          cause = at.file + ": " + cause;
        }
        return false;
      }
      if (stillthetable(path, at.file, info_)) {
        table_ = fd;
        file_ = at.file;
        made_ = !at.exists;
        return true;
      }
      close(fd);
    }
    if (steadyclock::now() >= until && tries >= 10) {
      return fail(cause, at.file, "changed each time it was locked");
    }
    if (state == opened::changed && pause) pause();
  }
}

void tablelock::removemade() {
  if (made_ && stillthetable(file_, file_, info_)) unlinkifempty(file_, table_);
}

tablelock::~tablelock() {
  if (table_ >= 0) close(table_);
  if (lockfile_ >= 0) close(lockfile_);
}
