// Replaces a file as one step: the new contents go to a temporary file beside
// it, which is synced and then renamed over the old one. A crash at any moment
// leaves either the old file or the new one, never a mix or a short file.
#pragma once

#include <string>
#include <string_view>

// The steps in the order they run. A failed folder sync, after the rename,
// is not reported: the file is whole either way.
enum class writestep { opentemp, write, fsync, close, rename, syncfolder };

// False, with cause naming the file and the system error, when any step
// fails; the old file is then untouched and no temporary file is left.
bool replacefile(const std::string& path, std::string_view contents, std::string& cause);

// The temporary file used for path; a stale one from a crash is replaced.
std::string tempfilefor(const std::string& path);

// The folder holding path, "." for a bare file name.
std::string folderof(const std::string& path);

// For tests: runs before each step; returning true makes the step fail as
// the system would. Null (the default) runs every step as it is.
using writestephook = bool (*)(writestep);
void setwritestephook(writestephook hook);
