#include "scores/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

writestephook stephook = nullptr;

// Runs one step, or fails it with EIO when the test hook asks.
template <typename Step>
int runstep(writestep step, Step action) {
  if (stephook && stephook(step)) {
    errno = EIO;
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

// The new file keeps the permissions of the one it replaces.
void copymode(int fd, const std::string& path) {
  struct stat old {};
  if (stat(path.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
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
  bool injected = stephook && stephook(writestep::close);
  if (close(fd) != 0 || injected) {
    if (injected) errno = EIO;
    return fail(cause, temp, "close");
  }
  return true;
}

bool renametemp(const std::string& temp, const std::string& path, std::string& cause) {
  if (runstep(writestep::rename, [&] { return rename(temp.c_str(), path.c_str()); }) != 0) {
    return fail(cause, path, "rename");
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

bool replacefile(const std::string& path, std::string_view contents, std::string& cause) {
  std::string temp = tempfilefor(path);
  unlink(temp.c_str());
  int fd = runstep(writestep::opentemp, [&] {
    return open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  });
  if (fd < 0) return fail(cause, temp, "create");
  copymode(fd, path);
  bool ok = writetemp(fd, temp, contents, cause);
  std::string closecause;
  if (!closetemp(fd, temp, closecause) && ok) {
    ok = false;
    cause = closecause;
  }
  ok = ok && renametemp(temp, path, cause);
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  syncfolder(path);
  return true;
}
