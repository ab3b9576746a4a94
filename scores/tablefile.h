// "Highscores.txt" on disk: reading it, deciding whether and how the game
// may write it, and the lock that keeps two games from updating it at once.
// Only a regular file is ever opened, so a FIFO, socket or device in its
// place cannot block the game or be written to. A symbolic link is followed
// only where tablelink.h says.
#pragma once

#include <string>

#include "scores/table.h"

inline constexpr const char* scorefilename = "Highscores.txt";

enum class readstatus { read, missing, failed };

// Reads the table at path, or at the file a link there leads to. A missing file gives an empty
// table; any other failure, something other than a regular file included, sets cause to the file
// name and the reason.
readstatus loadtable(const std::string& path, scoretable& table, std::string& cause);

// How the table at path can be written. The permission bits are checked as
// well as access, because root would write a file its owner made read-only.
enum class writeway {
  replace,  // a new file renamed over the old one, or made where none is
  inplace,  // the folder is read-only but the file itself may be written, or
            // the lock is on the table itself
  refused,  // cause says why
  nowhere,  // there is no table and the folder takes no new one; cause says why
};
writeway waytowrite(const std::string& path, std::string& cause);

// Writes text as the table at path the way given, falling back to writing in
// place when the folder turns out not to allow a rename over the file, or the
// new file cannot keep the old one's owner and group.
bool savetable(const std::string& path, const std::string& text, writeway way, std::string& cause);

// The longest wait for another game's lock, in seconds of real time.
inline constexpr double lockwaitseconds = 5;
inline constexpr const char* lockbusycause = "another game is writing the score table";

// Runs between tries of the lock, null for none: the game keeps its window
// alive there, and gfx/canvas.h says what closing it or a signal does then.
using lockpause = void (*)();

// Holds an exclusive lock for path for its lifetime: on its lock file beside
// it, which the table cannot be since each replacement is a new file; where
// no lock file can be made or a planted one is not a regular file, on the
// table itself, made empty if it is missing, which must then be written in
// place so that it stays the same file.
class tablelock {
 public:
  tablelock(const std::string& path, writeway way, lockpause pause, std::string& cause);
  ~tablelock();
  tablelock(const tablelock&) = delete;
  tablelock& operator=(const tablelock&) = delete;

  bool held() const { return fd_ >= 0; }
  bool ontable() const { return ontable_; }

 private:
  int openlock(const std::string& path, writeway way, std::string& cause);

  int fd_ = -1;
  bool ontable_ = false;
};

std::string lockfilefor(const std::string& path);
