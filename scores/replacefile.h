// Replaces a file as one step: the new contents go to a temporary file beside
// it, which is synced and then renamed over the old one. A crash at any moment
// leaves either the old file or the new one, never a mix or a short file.
// Where the folder allows no such rename, the file can be rewritten in place
// instead, which gives up that guarantee: a crash or a failed write part way
// through can leave the start of the new text over the rest of the old.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "scores/writesteps.h"

enum class replaceresult {
  replaced,
  impossible,  // the folder takes no new file, or no rename over this one, or
               // this player may not give a new file the old one's owner and group
  failed,
};

// Replaces the file at path, which old describes as it was looked at and
// locked; the new file takes its owner, group and permissions. Anything but
// replaced comes with cause naming the file and the system error; the old
// file is then untouched and no temporary file is left.
replaceresult replacefile(const std::string& path, const struct stat& old,
                          std::string_view contents, std::string& cause);

// Writes contents over the start of the regular file at path, then cuts it
// to their length, then syncs it. Cutting first would leave a crash an empty
// file; this way the old text after the new is all a crash between the two
// can leave. Writes only the very file that expected describes (device and
// inode), and only if no other name leads to it (one hard link): never
// through a symbolic link, never a file swapped in, never a file that is
// also another. Never creates the file. False, with cause, on failure.
bool rewriteinplace(const std::string& path, const struct stat& expected, std::string_view contents,
                    std::string& cause);

// Each write's temporary file is named this followed by a random suffix of
// its own, so that a file left by another game, or planted, never stands in
// the way of this one.
std::string tempprefixfor(const std::string& path);

// A game killed while it writes leaves its temporary file behind. This
// removes those of path that this user's games left: regular files of this
// user's, with a name as a game gives them, last written longer ago than any
// write takes. To be called under the table's lock, which every write holds.
void removeleftovers(const std::string& path);
inline constexpr int leftoverageseconds = 3600;

// The folder holding path, "." for a bare file name.
std::string folderof(const std::string& path);
