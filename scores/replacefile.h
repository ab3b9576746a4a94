// Replaces a file as one step: the new contents go to a temporary file beside
// it, which is synced and then renamed over the old one. A crash at any moment
// leaves either the old file or the new one, never a mix or a short file.
// Where the folder allows no such rename, the file can be rewritten in place
// instead, which gives up that guarantee: a crash or a failed write part way
// through can leave the start of the new text over the rest of the old.
#pragma once

#include <string>
#include <string_view>

// The steps in the order they run. A failed folder sync, after the rename,
// is not reported: the file is whole either way.
enum class writestep {
  opentemp,
  write,
  fsync,
  close,
  rename,
  syncfolder,
  // writing in place
  openfile,
  overwrite,
  truncate,
  fsyncfile,
};

enum class replaceresult {
  replaced,
  impossible,  // the folder takes no new file, or no rename over this one, or
               // this player may not give a new file the old one's owner and group
  failed,
};

// Anything but replaced comes with cause naming the file and the system
// error; the old file is then untouched and no temporary file is left.
replaceresult replacefile(const std::string& path, std::string_view contents, std::string& cause);

// Writes contents over the start of the regular file at path, then cuts it
// to their length, then syncs it. Cutting first would leave a crash an empty
// file; this way the old text after the new is all a crash between the two
// can leave. Never creates the file and never writes through a symbolic
// link. False, with cause, on failure.
bool rewriteinplace(const std::string& path, std::string_view contents, std::string& cause);

// The temporary file used for path; a stale one from a crash is replaced.
std::string tempfilefor(const std::string& path);

// The folder holding path, "." for a bare file name.
std::string folderof(const std::string& path);

// For tests: runs before each step; returning an errno value makes the step
// fail with it as the system would, 0 runs it. Null (the default) runs every
// step as it is.
using writestephook = int (*)(writestep);
void setwritestephook(writestephook hook);
