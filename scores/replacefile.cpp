#include "scores/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

writestephook stephook = nullptr;

// Runs one step, or fails it with the error the test hook asks for.
template <typename Step>
int runstep(writestep step, Step action) {
  int injected = stephook ? stephook(step) : 0;
  if (injected != 0) {
    errno = injected;
    return -1;
  }
  return action();
}

bool fail(std::string& cause, const std::string& file, const char* doing) {
  cause = file + ": " + doing + ": " + std::strerror(errno);
  return false;
}

bool writeall(int fd, std::string_view contents) {
  while (!contents.empty()) {
    ssize_t written = write(fd, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The new file keeps the owner, group and permissions of the one it replaces,
// so that a table shared by several players stays theirs. False when this
// player may not give it that owner or group. The owner goes first, since a
// change of owner clears the set-id bits.
bool copyowner(int fd, const std::string& path) {
  struct stat old {};
  if (stat(path.c_str(), &old) != 0) return true;
  if (fchown(fd, old.st_uid, old.st_gid) != 0) return false;
  fchmod(fd, old.st_mode & 07777);
  return true;
}

// Makes the rename itself survive a power loss. A failure is not reported:
// the file is whole either way, only which one a power loss keeps is open.
void syncfolder(const std::string& path) {
  int fd = open(folderof(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  runstep(writestep::syncfolder, [fd] { return fsync(fd); });
  close(fd);
}

bool writetemp(int fd, const std::string& temp, std::string_view contents, std::string& cause) {
  int wrote = runstep(writestep::write, [&] { return writeall(fd, contents) ? 0 : -1; });
  if (wrote != 0) return fail(cause, temp, "write");
  if (runstep(writestep::fsync, [fd] { return fsync(fd); }) != 0) {
    return fail(cause, temp, "fsync");
  }
  return true;
}

// The descriptor is closed whatever happens; a failed close may mean lost data.
bool closetemp(int fd, const std::string& temp, std::string& cause) {
  int injected = stephook ? stephook(writestep::close) : 0;
  if (close(fd) != 0 || injected != 0) {
    if (injected != 0) errno = injected;
    return fail(cause, temp, "close");
  }
  return true;
}

// The folder refuses a new file: it is read-only, or this process may not
// write it.
bool cannotcreate(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// The file cannot be renamed over: a mount point, another file system, or a
// sticky folder holding another user's file.
bool cannotrename(int error) { return error == EBUSY || error == EXDEV || error == EPERM; }

replaceresult renametemp(const std::string& temp, const std::string& path, std::string& cause) {
  if (runstep(writestep::rename, [&] { return rename(temp.c_str(), path.c_str()); }) == 0) {
    return replaceresult::replaced;
  }
  bool impossible = cannotrename(errno);
  fail(cause, path, "rename");
  return impossible ? replaceresult::impossible : replaceresult::failed;
}

bool overwrite(int fd, std::string_view contents) {
  off_t at = 0;
  while (!contents.empty()) {
    ssize_t written = pwrite(fd, contents.data(), contents.size(), at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
    at += written;
  }
  return true;
}

// O_NOFOLLOW keeps a planted link from redirecting the write, and
// O_NONBLOCK keeps a FIFO swapped in from blocking the open.
int openforoverwrite(const std::string& path, std::string& cause) {
  int fd = runstep(writestep::openfile, [&] {
    return open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  });
  if (fd < 0) {
    fail(cause, path, errno == ELOOP ? "open for writing (a symbolic link)" : "open for writing");
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    cause = path + ": not a regular file";
    return -1;
  }
  return fd;
}

bool overwritesteps(int fd, const std::string& path, std::string_view contents,
                    std::string& cause) {
  if (runstep(writestep::overwrite, [&] { return overwrite(fd, contents) ? 0 : -1; }) != 0) {
    return fail(cause, path, "write");
  }
  auto length = static_cast<off_t>(contents.size());
  if (runstep(writestep::truncate, [&] { return ftruncate(fd, length); }) != 0) {
    return fail(cause, path, "truncate");
  }
  if (runstep(writestep::fsyncfile, [fd] { return fsync(fd); }) != 0) {
    return fail(cause, path, "fsync");
  }
  return true;
}

}  // namespace

std::string folderof(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string tempfilefor(const std::string& path) { return path + ".new"; }

void setwritestephook(writestephook hook) { stephook = hook; }

replaceresult replacefile(const std::string& path, std::string_view contents, std::string& cause) {
  std::string temp = tempfilefor(path);
  unlink(temp.c_str());
  int fd = runstep(writestep::opentemp, [&] {
    return open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  });
  if (fd < 0) {
    bool impossible = cannotcreate(errno);
    fail(cause, temp, "create");
    return impossible ? replaceresult::impossible : replaceresult::failed;
  }
  if (!copyowner(fd, path)) {
    fail(cause, path, "keep owner and group");
    close(fd);
    unlink(temp.c_str());
    return replaceresult::impossible;
  }
  bool ok = writetemp(fd, temp, contents, cause);
  std::string closecause;
  if (!closetemp(fd, temp, closecause) && ok) {
    ok = false;
    cause = closecause;
  }
  replaceresult result = ok ? renametemp(temp, path, cause) : replaceresult::failed;
  if (result != replaceresult::replaced) {
    unlink(temp.c_str());
    return result;
  }
  syncfolder(path);
  return result;
}

bool rewriteinplace(const std::string& path, std::string_view contents, std::string& cause) {
  int fd = openforoverwrite(path, cause);
  if (fd < 0) return false;
  bool ok = overwritesteps(fd, path, contents, cause);
  if (close(fd) != 0 && ok) ok = fail(cause, path, "close");
  return ok;
}
