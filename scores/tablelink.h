// Which file a game reads and writes as the table. A symbolic link is taken
// only in the one case where it cannot lead a game to read one file and
// write another, or to touch a file that is not the player's own: the
// player's own link to the player's own regular file, as dotfile managers
// make them. The file the link names is then read and replaced in its own
// folder, so the link stays a link.
#pragma once

#include <sys/stat.h>

#include <string>

struct tablepath {
  std::string file;     // the path, or where the player's own link there leads
  bool exists = false;  // something is at file
  struct stat seen {};  // what was found at file, never following a link
};

// Fills table for path, looking once at what is there. False, with cause,
// for a link that is not the player's own to the player's own regular file,
// or a path that cannot be looked at. Whatever is opened later must be the
// file seen here (tablefile.h), so that nothing swapped in after this look
// is read or written.
bool tablefilefor(const std::string& path, tablepath& table, std::string& cause);
