#include "scores/replacefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace {

#ifdef LETRIVO_WRITE_STEP_SEAM
template <typename Step>
int runstep(writestep step, Step action) {
  return runwritestep(
      step, [](void* context) { return (*static_cast<Step*>(context))(); }, &action);
}
#else
template <typename Step>
int runstep(writestep, Step action) {
  return action();
}
#endif

bool fail(std::string& cause, const std::string& file, const char* doing) {
  cause = file + ": " + doing + ": " + std::strerror(errno);
  return false;
}

bool refuse(std::string& cause, const std::string& file, const char* why) {
  cause = file + ": " + why;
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
// player may not give it that owner or group. The owner and group go first:
// a change of owner clears the set-id bits, and the bits the old file gave
// its group or others are for its own group, not for the one the new file
// was made with.
bool copyowner(int fd, const struct stat& old) {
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
  if (runstep(writestep::close, [fd] { return close(fd); }) != 0) {
    return fail(cause, temp, "close");
  }
  return true;
}

// The folder refuses a new file: it is read-only, or this process may not
// write it; or every name tried was taken, which only files planted to match
// this game's random names could do.
bool cannotcreate(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == EEXIST;
}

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

constexpr std::size_t suffixlength = 12;
constexpr char suffixletters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";

// Twelve letters and digits: 62 bits, which no one can guess to plant.
std::string randomsuffix() {
  unsigned char bytes[12];
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    auto seed = static_cast<unsigned long long>(
                    std::chrono::steady_clock::now().time_since_epoch().count()) ^
                (static_cast<unsigned long long>(getpid()) << 40);
    for (auto& byte : bytes) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      byte = static_cast<unsigned char>(seed >> 56);
    }
  }
  std::string suffix;
  for (unsigned char byte : bytes) suffix += suffixletters[byte % 64];
  return suffix;
}

std::string filenameof(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool istempname(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() != prefix.size() + suffixlength) return false;
  name.remove_prefix(prefix.size());
  return name.find_first_not_of(std::string_view(suffixletters, 64)) == std::string_view::npos;
}

// What fstatat found is this user's own leftover, written before since.
bool ownleftover(const struct stat& info, std::time_t since) {
  return S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_mtime < since;
}

// O_EXCL with O_NOFOLLOW makes a new file or nothing: never one that is
// there, nor where a link there leads. It is made open to this user alone,
// for permission is checked at an open only: anyone who could open it now
// could read it once written, whatever its mode by then.
int createtemp(const std::string& path, std::string& temp) {
  for (int tries = 0; tries < 8; ++tries) {
    temp = tempprefixfor(path) + randomsuffix();
    int fd = runstep(writestep::opentemp, [&] {
      return open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    });
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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

// O_NOFOLLOW keeps a planted link from redirecting the write, O_NONBLOCK
// keeps a FIFO swapped in from blocking the open, and the look at what was
// opened keeps the write to the file that was checked and locked.
int openforoverwrite(const std::string& path, const struct stat& expected, std::string& cause) {
  int fd = runstep(writestep::openfile, [&] {
    return open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  });
  if (fd < 0) {
    fail(cause, path, errno == ELOOP ? "open for writing (a symbolic link)" : "open for writing");
    return -1;
  }
  struct stat info {};
  bool ok = false;
  if (fstat(fd, &info) != 0) {
    fail(cause, path, "look at the file opened for writing");
  } else if (!S_ISREG(info.st_mode)) {
    refuse(cause, path, "not a regular file");
  } else if (info.st_dev != expected.st_dev || info.st_ino != expected.st_ino) {
    refuse(cause, path, "another file was put in its place, not written");
  } else if (info.st_nlink > 1) {
    refuse(cause, path, "more than one hard link leads to it, not written in place");
  } else {
    ok = true;
  }
  if (ok) return fd;
  close(fd);
  return -1;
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

std::string tempprefixfor(const std::string& path) { return path + ".new-"; }

void removeleftovers(const std::string& path) {
  int folder = open(folderof(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  DIR* entries = fdopendir(folder);
  if (!entries) {
    close(folder);
    return;
  }
  const std::string prefix = filenameof(tempprefixfor(path));
  const std::time_t since = std::time(nullptr) - leftoverageseconds;
  while (const dirent* entry = readdir(entries)) {
    if (!istempname(entry->d_name, prefix)) continue;
    struct stat info {};
    if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (ownleftover(info, since)) unlinkat(folder, entry->d_name, 0);
  }
  closedir(entries);
}

replaceresult replacefile(const std::string& path, const struct stat& old,
                          std::string_view contents, std::string& cause) {
  std::string temp;
  int fd = createtemp(path, temp);
  if (fd < 0) {
    bool impossible = cannotcreate(errno);
    fail(cause, temp, "create");
    return impossible ? replaceresult::impossible : replaceresult::failed;
  }
  if (!copyowner(fd, old)) {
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

bool rewriteinplace(const std::string& path, const struct stat& expected, std::string_view contents,
                    std::string& cause) {
  int fd = openforoverwrite(path, expected, cause);
  if (fd < 0) return false;
  bool ok = overwritesteps(fd, path, contents, cause);
  if (close(fd) != 0 && ok) ok = fail(cause, path, "close");
  return ok;
}
