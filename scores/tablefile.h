// "Highscores.txt" on disk: reading it, deciding whether and how the game
// may write it, and the lock that keeps two games from updating it at once.
// Only a regular file is ever opened, so a FIFO, socket or device in its
// place cannot block the game or be written to; a dangling symbolic link is
// a missing file.
#pragma once

#include <string>

#include "scores/table.h"

inline constexpr const char* scorefilename = "Highscores.txt";

enum class readstatus { read, missing, failed };

// Reads the table at path. A missing file gives an empty table; any other
// failure, something other than a regular file included, sets cause to the
// file name and the reason.
readstatus loadtable(const std::string& path, scoretable& table, std::string& cause);

// How the table at path can be written. The permission bits are checked as
// well as access, because root would write a file its owner made read-only.
enum class writeway {
  replace,  // a new file renamed over the old one, or made where none is
  inplace,  // the folder is read-only but the file itself may be written
  refused,  // cause says why
};
writeway waytowrite(const std::string& path, std::string& cause);

// Writes text as the table at path the way given, falling back to writing in
// place when the folder turns out not to allow a rename over the file.
bool savetable(const std::string& path, const std::string& text, writeway way, std::string& cause);

// The longest wait for another game's lock, in seconds of real time.
inline constexpr double lockwaitseconds = 5;
inline constexpr const char* lockbusycause = "another game is writing the score table";

// Runs between tries of the lock: the game keeps its window alive there, so
// that closing it or a SIGTERM still ends the game while it waits.
using lockpause = void (*)();

// Holds an exclusive lock for path for its lifetime: on its lock file beside
// it, which the table cannot be since each replacement is a new file; in a
// folder where the lock file cannot be made, on the table file itself, which
// is then written in place and so stays the same file.
class tablelock {
 public:
  tablelock(const std::string& path, writeway way, lockpause pause, std::string& cause);
  ~tablelock();
  tablelock(const tablelock&) = delete;
  tablelock& operator=(const tablelock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

std::string lockfilefor(const std::string& path);
