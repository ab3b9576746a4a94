/*
 * Settles which file stands for the table at a path, following at most one symbolic link. The path
 * is looked at with lstat; a link's text is then read, resolved and looked at in turn, and both
 * link and target must belong to the effective user.
 */
#include "scores/tablelink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "scores/replacefile.h"

namespace {

bool refuse(std::string& cause, const std::string& path, const std::string& why) {
  cause = path + ": a symbolic link " + why + ", not followed";
  return false;
}

bool readlinktext(const std::string& path, std::string& target) {
  char buffer[4096];
  ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
  // readlink cuts a long target without an error, so a full buffer counts as failure: 4095 bytes
  // is the longest accepted.
  if (length < 0 || static_cast<std::size_t>(length) == sizeof buffer) return false;
  target.assign(buffer, static_cast<std::size_t>(length));
  return true;
}

// A relative target is relative to the folder holding the link.
std::string besidelink(const std::string& link, const std::string& target) {
  // Link "a/t" with target "b" gives "a/b".
  if (target.starts_with('/') || link.find('/') == std::string::npos) return target;
  return folderof(link) + '/' + target;
}

}  // namespace

bool tablefilefor(const std::string& path, tablepath& table, std::string& cause) {
  table = tablepath{path};
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0) {
    // A missing path succeeds, since the caller may still create the table.
    if (errno == ENOENT) return true;
    cause = path + ": " + std::strerror(errno);
    return false;
  }
  table.exists = true;
  table.seen = link;
  if (!S_ISLNK(link.st_mode)) return true;
  if (link.st_uid != geteuid()) return refuse(cause, path, "of another user");
  std::string target;
  if (!readlinktext(path, target)) return refuse(cause, path, "that cannot be read");
  table.file = besidelink(path, target);
  // Aliases table.seen, so the target's details replace the link's.
  struct stat& info = table.seen;
  if (lstat(table.file.c_str(), &info) != 0) {
    return refuse(cause, path, std::string("to nowhere (") + std::strerror(errno) + ")");
  }
  if (S_ISLNK(info.st_mode)) return refuse(cause, path, "to another link");
  if (!S_ISREG(info.st_mode)) return refuse(cause, path, "to something not a regular file");
  if (info.st_uid != geteuid()) return refuse(cause, path, "to another user's file");
  return true;
}
