// "Highscores.txt" on disk: reading it, deciding whether the game may
// replace it, and the lock that keeps two games from updating it at once.
#pragma once

#include <string>

#include "scores/table.h"

inline constexpr const char* scorefilename = "Highscores.txt";

// A table file written by the game is a few hundred bytes; reading stops here
// so that a huge file costs no more than a normal one.
inline constexpr std::size_t maxtablebytes = 64 * 1024;

enum class readstatus { read, missing, failed };

// Reads the table at path. A missing file gives an empty table; any other
// failure sets cause to the file name and the system error.
readstatus loadtable(const std::string& path, scoretable& table, std::string& cause);

// Whether the game may replace path: the folder, and the file if it exists,
// must have their owner-write bit set and be writable by this process. The
// bits are checked because root would write a file its owner made read-only.
bool mayreplace(const std::string& path, std::string& cause);

// Holds an exclusive lock on path's lock file, beside it, for its lifetime.
// The table itself cannot carry the lock, since each update replaces it.
class tablelock {
 public:
  tablelock(const std::string& path, std::string& cause);
  ~tablelock();
  tablelock(const tablelock&) = delete;
  tablelock& operator=(const tablelock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

std::string lockfilefor(const std::string& path);
